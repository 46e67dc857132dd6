/*
 * Keeps the run's packages by name in one static state. CreatePackage needs Initialize first,
 * whereas GetPackage simply finds nothing before it. BuiltinParameters only builds the folder and
 * loader that a package's InitializeAsync then takes.
 */
#include "engine/packages/AssetPackageManager.h"

#include <map>

#include "engine/base/Exceptions.h"
#include "engine/packages/WorkerAssetLoader.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {
namespace {

struct ManagerState {
    bool initialized = false;
    // The transparent comparison lets GetPackage search with a string_view without building a
    // string.
    std::map<std::string, std::shared_ptr<AssetPackage>, std::less<>> packages;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

}  // namespace

void AssetPackageManager::Initialize() {
    MainThreadScheduler::CheckMainThread("AssetPackageManager::Initialize");
    State().initialized = true;
}

bool AssetPackageManager::IsInitialized() {
    return State().initialized;
}

std::shared_ptr<AssetPackage> AssetPackageManager::GetPackage(std::string_view name) {
    MainThreadScheduler::CheckMainThread("AssetPackageManager::GetPackage");
    const auto found = State().packages.find(name);
    return found != State().packages.end() ? found->second : nullptr;
}

std::shared_ptr<AssetPackage> AssetPackageManager::CreatePackage(std::string name) {
    MainThreadScheduler::CheckMainThread("AssetPackageManager::CreatePackage");
    if (!State().initialized)
        throw InvalidOperationException("Parcelry is not initialized.");
    if (State().packages.contains(name))
        throw InvalidOperationException("Package " + name + " already exists.");
    // The name is copied here because it is moved into the map next.
    auto package = std::make_shared<AssetPackage>(name);
    State().packages.emplace(std::move(name), package);
    return package;
}

// Does not check that the folder exists; InitializeAsync does.
PackageParameters AssetPackageManager::BuiltinParameters(std::string_view name) {
    return {std::filesystem::path(Resources::Root()) / std::string(name),
            std::make_shared<WorkerAssetLoader>()};
}

void AssetPackageManager::Destroy() {
    MainThreadScheduler::CheckMainThread("AssetPackageManager::Destroy");
    // The packages die with this local at the end of the function. Handlers run by their unloading
    // therefore find the manager already empty and uninitialised.
    auto packages = std::move(State().packages);
    State().packages.clear();
    State().initialized = false;
}

}  // namespace Engine

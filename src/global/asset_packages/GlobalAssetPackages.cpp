#include "global/asset_packages/GlobalAssetPackages.h"

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/packages/AssetPackageManager.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "engine/tasks/WhenAll.h"

namespace Lumivane::GlobalManager {
namespace {

// Waits, checking once per frame, until the operation is done.
template <typename Operation>
auto Done(const std::shared_ptr<Operation>& operation, Engine::CancellationToken token) {
    return Engine::WaitUntil([operation] { return operation->IsDone(); }, std::move(token));
}

}  // namespace

Engine::Task<void> GlobalAssetPackages::InitializeAsync() {
    const Engine::CancellationToken token = GetCancellationTokenOnDestroy();
    Engine::Log::Info("Start InitializeAsync Parcelry");
    Engine::AssetPackageManager::Initialize();
    Engine::Log::Info("Initialized Parcelry");

    std::vector<Engine::Task<std::shared_ptr<Engine::AssetPackage>>> preparing;
    for (std::string_view name : {kMainPackageName, kAudioPackageName, kChartPackageName, kCoverPackageName})
        preparing.push_back(PreparePackageAsync(std::string(name), token));
    std::vector<std::shared_ptr<Engine::AssetPackage>> packages =
        co_await Engine::WhenAll(std::move(preparing));
    main_package_ = std::move(packages[0]);
    audio_package_ = std::move(packages[1]);
    chart_package_ = std::move(packages[2]);
    cover_package_ = std::move(packages[3]);
}

Engine::Task<std::shared_ptr<Engine::AssetPackage>> GlobalAssetPackages::PreparePackageAsync(
    std::string name,
    Engine::CancellationToken token) {
    std::shared_ptr<Engine::AssetPackage> package = Engine::AssetPackageManager::GetPackage(name);
    if (!package)
        package = Engine::AssetPackageManager::CreatePackage(name);
    co_await InitializePackageAsync(package, token);
    std::string version = co_await RequestVersionAsync(package, token);
    co_await LoadManifestAsync(package, std::move(version), token);
    co_return package;
}

Engine::Task<void> GlobalAssetPackages::InitializePackageAsync(std::shared_ptr<Engine::AssetPackage> package,
                                                               Engine::CancellationToken token) {
    const std::string& name = package->PackageName();
    const std::shared_ptr<Engine::AsyncOperation> operation =
        package->InitializeAsync(Engine::AssetPackageManager::BuiltinParameters(name));
    co_await Done(operation, token);
    if (operation->Status() != Engine::OperationStatus::Succeeded)
        throw Engine::InvalidOperationException("Package " + name +
                                                " initialization failed: " + operation->Error());
    Engine::Log::Info("Package " + name + " Initialized");
}

Engine::Task<std::string> GlobalAssetPackages::RequestVersionAsync(
    std::shared_ptr<Engine::AssetPackage> package,
    Engine::CancellationToken token) {
    const std::string& name = package->PackageName();
    const std::shared_ptr<Engine::PackageVersionOperation> operation = package->RequestPackageVersionAsync();
    co_await Done(operation, token);
    if (operation->Status() != Engine::OperationStatus::Succeeded)
        throw Engine::InvalidOperationException("Requested package " + name +
                                                " Version Error,Reason: " + operation->Error());
    Engine::Log::Info("Requested package " + name + " Version : " + operation->PackageVersion());
    co_return operation->PackageVersion();
}

Engine::Task<void> GlobalAssetPackages::LoadManifestAsync(std::shared_ptr<Engine::AssetPackage> package,
                                                          std::string version,
                                                          Engine::CancellationToken token) {
    const std::string& name = package->PackageName();
    const std::shared_ptr<Engine::AsyncOperation> operation = package->LoadManifestAsync(std::move(version));
    const double deadline = Engine::Time::RealtimeSinceStartup() + kManifestTimeoutSeconds;
    co_await Engine::WaitUntil(
        [&operation, deadline] {
            return operation->IsDone() || Engine::Time::RealtimeSinceStartup() >= deadline;
        },
        token);
    if (!operation->IsDone())
        throw Engine::InvalidOperationException("Package " + name +
                                                " manifest load failed: timed out after 60 s");
    if (operation->Status() != Engine::OperationStatus::Succeeded)
        throw Engine::InvalidOperationException("Package " + name +
                                                " manifest load failed: " + operation->Error());
    Engine::Log::Info("Update package " + name + " Successfully");
}

Engine::Task<void> GlobalAssetPackages::WaitUntilInitialized(Engine::CancellationToken token) {
    // The component's destruction ends the wait too, so it never asks a destroyed component.
    const Engine::CancellationTokenSource linked =
        Engine::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()});
    co_await Engine::WaitUntil([this] { return HasAllPackages() && AllPackagesInitialized(); },
                               linked.Token());
}

bool GlobalAssetPackages::HasAllPackages() const {
    return main_package_ && audio_package_ && chart_package_ && cover_package_;
}

bool GlobalAssetPackages::AllPackagesInitialized() const {
    for (const auto* package : {&main_package_, &audio_package_, &chart_package_, &cover_package_})
        if (!*package || (*package)->InitializeStatus() != Engine::OperationStatus::Succeeded)
            return false;
    return true;
}

Engine::Task<void> GlobalAssetPackages::UnloadAllAsync() {
    if (!Engine::AssetPackageManager::IsInitialized())
        co_return;
    try {
        std::vector<std::shared_ptr<Engine::AsyncOperation>> unloading;
        for (const auto* package : {&main_package_, &chart_package_, &cover_package_, &audio_package_})
            if (*package)
                unloading.push_back((*package)->UnloadAllAssetsAsync());
        for (const std::shared_ptr<Engine::AsyncOperation>& operation : unloading) {
            co_await Done(operation, {});
            if (operation->Status() != Engine::OperationStatus::Succeeded)
                throw Engine::InvalidOperationException("Parcelry could not unload all assets: " +
                                                        operation->Error());
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
    }
}

}  // namespace Lumivane::GlobalManager

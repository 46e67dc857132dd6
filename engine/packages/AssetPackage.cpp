/*
 * Brings a package up from its folder and then hands out shared asset loads and scene loads. The
 * start-up methods check the state, create an operation and start a detached coroutine from Steps,
 * which reads on a worker and completes that operation. Initialisation must have succeeded before
 * a version request or a manifest load, and a manifest must be loaded before assets or scenes can
 * be found. LoadAssetAsync keeps only weak records in entries_, so the package itself does not
 * keep assets alive; unloading walks those records.
 */
#include "engine/packages/AssetPackage.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/packages/AssetEntry.h"
#include "engine/packages/AssetLoadJob.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"

namespace Engine {
namespace {

// Gives an operation that is already over, so a refused call reports its error in the same way as
// a step that fails later.
std::shared_ptr<AsyncOperation> FailedOperation(std::string error) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete(std::move(error));
    return operation;
}

// The entry is made for this handle alone and is not put into entries_, so a refused request
// leaves no record and the next one is checked afresh.
std::shared_ptr<AssetHandle> FailedHandle(std::string_view location,
                                          const AssetType& type,
                                          std::string error) {
    auto entry = std::make_shared<AssetEntry>(std::string(location), type);
    entry->Fail(std::move(error));
    return std::make_shared<AssetHandle>(std::move(entry));
}

// Reads what a step needs from the folder; the text of any failure becomes the step's error.
struct FolderRead {
    // Set only when the read succeeded; the steps dereference it only while error is empty.
    std::optional<PackageManifest> manifest;
    std::string error;
};

FolderRead ReadManifest(const std::filesystem::path& folder) {
    FolderRead read;
    try {
        read.manifest = PackageManifest::Read(folder);
    } catch (const std::exception& failure) {
        read.error = failure.what();
    }
    return read;
}

}  // namespace

// The three start-up steps: each reads the folder on a worker and finishes on the main thread,
// where only a package that still exists is changed.
class AssetPackage::Steps {
  public:
    // The parameters are taken by value because the coroutine goes on after its caller has
    // returned, when references could dangle. The package is held weakly so that a running step
    // does not keep it alive.
    static Task<void> Initialize(std::weak_ptr<AssetPackage> package,
                                 std::shared_ptr<AsyncOperation> operation,
                                 std::filesystem::path folder,
                                 CancellationToken token) {
        std::string error;
        try {
            co_await SwitchToThreadPool();
            // With an error code the two checks give false instead of throwing, so a folder that
            // cannot be examined is reported as missing.
            std::error_code code;
            if (!std::filesystem::is_directory(folder, code))
                error = "There is no package folder " + folder.string() + ".";
            else if (!std::filesystem::is_regular_file(folder / PackageManifest::kFileName, code))
                error = "The package folder " + folder.string() + " holds no manifest.";
            co_await SwitchToMainThread();
        } catch (const OperationCanceledException&) {
            error = "The initialization was canceled.";
        }
        const std::shared_ptr<AssetPackage> self = package.lock();
        // The first error stays: a missing folder is reported as such even if the package has gone
        // in the meantime.
        if (error.empty() && (!self || token.IsCancellationRequested()))
            error = "The package was destroyed.";
        // The status is derived before error is moved away and set before the operation completes,
        // so whoever reacts to the completion can go straight on to the next step.
        if (self)
            self->initialize_status_ = error.empty() ? OperationStatus::Succeeded : OperationStatus::Failed;
        operation->Complete(std::move(error));
    }

    // Takes no pointer to the package, since nothing in it is changed: the name is copied for the
    // error text, and the token alone tells that the package has gone.
    static Task<void> RequestVersion(std::shared_ptr<PackageVersionOperation> operation,
                                     std::filesystem::path folder,
                                     std::string name,
                                     CancellationToken token) {
        FolderRead read;
        try {
            co_await SwitchToThreadPool();
            read = ReadManifest(folder);
            co_await SwitchToMainThread();
        } catch (const OperationCanceledException&) {
            read.error = "The request was canceled.";
        }
        if (read.error.empty() && token.IsCancellationRequested())
            read.error = "The package was destroyed.";
        if (read.error.empty() && read.manifest->Version().empty())
            read.error = "The manifest of package " + name + " carries no version.";
        if (!read.error.empty())
            operation->Complete(std::move(read.error));
        else
            operation->Succeed(read.manifest->Version());
    }

    static Task<void> LoadManifest(std::weak_ptr<AssetPackage> package,
                                   std::shared_ptr<AsyncOperation> operation,
                                   std::filesystem::path folder,
                                   std::string version,
                                   CancellationToken token) {
        FolderRead read;
        try {
            co_await SwitchToThreadPool();
            read = ReadManifest(folder);
            co_await SwitchToMainThread();
        } catch (const OperationCanceledException&) {
            read.error = "The load was canceled.";
        }
        const std::shared_ptr<AssetPackage> self = package.lock();
        // After this check an empty error also means that self is not null, which the uses of self
        // below rely on.
        if (read.error.empty() && (!self || token.IsCancellationRequested()))
            read.error = "The package was destroyed.";
        if (read.error.empty())
            read.error = Check(*read.manifest, self->name_, version);
        // Only a manifest that passed the checks replaces the current one, so a failed load leaves
        // an earlier manifest in use. entries_ is not touched, so assets that are already held
        // stay shared.
        if (read.error.empty())
            self->manifest_ = std::move(read.manifest);
        operation->Complete(std::move(read.error));
    }

  private:
    // Returns the reason for refusing the manifest, or an empty text when it is accepted. A
    // manifest that names no package passes the name check. A wrong name or version is reported
    // alone, but refused entries are gathered: problems A and B give "The manifest refuses A; B".
    static std::string Check(const PackageManifest& manifest,
                             const std::string& name,
                             const std::string& version) {
        if (!manifest.Package().empty() && manifest.Package() != name)
            return "The manifest belongs to package " + manifest.Package() + ".";
        if (manifest.Version() != version)
            return "The manifest has version \"" + manifest.Version() + "\", not \"" + version + "\".";
        std::string refused;
        for (const std::string& problem : manifest.Problems())
            refused += (refused.empty() ? "The manifest refuses " : "; ") + problem;
        return refused;
    }
};

AssetPackage::AssetPackage(std::string name) : name_(std::move(name)) {}

AssetPackage::~AssetPackage() {
    // Cancelled before the entries are unloaded, so that handlers run by the unloading already
    // find the jobs' token cancelled.
    cancellation_.Cancel();
    for (auto& [key, weak_entry] : entries_)
        if (const std::shared_ptr<AssetEntry> entry = weak_entry.lock())
            entry->Unload();
}

std::shared_ptr<AsyncOperation> AssetPackage::InitializeAsync(PackageParameters parameters) {
    MainThreadScheduler::CheckMainThread("AssetPackage::InitializeAsync");
    // Any status but None refuses the call, so a failed initialisation cannot be repeated on the
    // same package. A missing loader is refused before the status changes, so that call can be
    // made again with one.
    if (initialize_status_ != OperationStatus::None)
        return FailedOperation("Package " + name_ + " has already been initialized.");
    if (!parameters.loader)
        return FailedOperation("Package " + name_ + " was given no asset loader.");
    parameters_ = std::move(parameters);
    initialize_status_ = OperationStatus::Processing;
    auto operation = std::make_shared<AsyncOperation>();
    // weak_from_this needs a package owned by a shared_ptr; without one the step finds no package
    // and ends as if it had been destroyed.
    Steps::Initialize(weak_from_this(), operation, parameters_.folder, cancellation_.Token()).Forget();
    return operation;
}

std::shared_ptr<PackageVersionOperation> AssetPackage::RequestPackageVersionAsync() {
    MainThreadScheduler::CheckMainThread("AssetPackage::RequestPackageVersionAsync");
    auto operation = std::make_shared<PackageVersionOperation>();
    if (initialize_status_ != OperationStatus::Succeeded) {
        operation->Complete("Package " + name_ + " is not initialized.");
        return operation;
    }
    Steps::RequestVersion(operation, parameters_.folder, name_, cancellation_.Token()).Forget();
    return operation;
}

std::shared_ptr<AsyncOperation> AssetPackage::LoadManifestAsync(std::string version) {
    MainThreadScheduler::CheckMainThread("AssetPackage::LoadManifestAsync");
    if (initialize_status_ != OperationStatus::Succeeded)
        return FailedOperation("Package " + name_ + " is not initialized.");
    auto operation = std::make_shared<AsyncOperation>();
    Steps::LoadManifest(weak_from_this(), operation, parameters_.folder, std::move(version),
                        cancellation_.Token())
        .Forget();
    return operation;
}

const std::string& AssetPackage::PackageVersion() const {
    // Gives the returned reference something that outlives the call when no manifest is loaded.
    static const std::string kNone;
    return manifest_ ? manifest_->Version() : kNone;
}

bool AssetPackage::HasLocation(std::string_view location) const {
    return manifest_ && manifest_->Find(location) != nullptr;
}

std::shared_ptr<AssetHandle> AssetPackage::LoadAssetAsync(std::string_view location, const AssetType& type) {
    MainThreadScheduler::CheckMainThread("AssetPackage::LoadAssetAsync");
    if (!manifest_)
        return FailedHandle(location, type, "Package " + name_ + " has no manifest loaded.");
    const PackageManifestEntry* listed = manifest_->Find(location);
    if (listed == nullptr)
        return FailedHandle(location, type,
                            "Package " + name_ + " holds no asset at \"" + std::string(location) + "\".");
    // Kinds are compared as text: an entry listed as "Text" but asked for as "Sprite" fails here,
    // before the loader sees it.
    if (listed->kind != type.Kind())
        return FailedHandle(location, type,
                            "The asset at \"" + std::string(location) + "\" is a " + listed->kind +
                                ", not a " + std::string(type.Kind()) + ".");

    // A new key gets an empty slot, which locks to null just like the slot of a freed entry, so
    // both lead to a new load. The key holds the type's address, so sharing a load takes the same
    // AssetType object, not just an equal kind.
    std::weak_ptr<AssetEntry>& slot = entries_[{std::string(location), &type}];
    std::shared_ptr<AssetEntry> entry = slot.lock();
    // A failed or unloaded load is never joined: asking again tries again.
    if (!entry || entry->IsUnloaded() || entry->Status() == OperationStatus::Failed) {
        entry = std::make_shared<AssetEntry>(std::string(location), type);
        slot = entry;
        // The handle is made before the loader starts, so the entry already has a holder if the
        // loader reports before its Start returns.
        auto handle = std::make_shared<AssetHandle>(entry);
        entry->Start();
        parameters_.loader->Start(std::make_shared<AssetLoadJob>(entry, listed->file, cancellation_.Token()));
        return handle;
    }
    return std::make_shared<AssetHandle>(std::move(entry));
}

std::shared_ptr<SceneHandle> AssetPackage::LoadSceneAsync(std::string_view location,
                                                          LoadSceneMode mode,
                                                          bool suspend_load) {
    MainThreadScheduler::CheckMainThread("AssetPackage::LoadSceneAsync");
    // A package without a manifest and an unlisted location both give null here, and so the same
    // error.
    const PackageManifestEntry* listed = manifest_ ? manifest_->Find(location) : nullptr;
    if (listed == nullptr || listed->kind != kSceneKind)
        return SceneHandle::Failed(std::string(location), "Package " + name_ + " holds no scene at \"" +
                                                              std::string(location) + "\".");
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(location, mode);
    if (suspend_load)
        operation->SetAllowSceneActivation(false);
    return std::make_shared<SceneHandle>(std::string(location), std::move(operation));
}

// The manifest and the cancellation token stay as they are, so assets can be requested again at
// once. Jobs still running notice through their unloaded entry, not through the token.
std::shared_ptr<AsyncOperation> AssetPackage::UnloadAllAssetsAsync() {
    MainThreadScheduler::CheckMainThread("AssetPackage::UnloadAllAssetsAsync");
    // Unloading runs handlers and deleters; take the entries out first so none of them can
    // change the map while it is walked.
    auto entries = std::move(entries_);
    // A moved-from map is valid but not certain to be empty. Loads that a handler starts during
    // the walk land in this map and are not unloaded by it.
    entries_.clear();
    for (auto& [key, weak_entry] : entries)
        if (const std::shared_ptr<AssetEntry> entry = weak_entry.lock())
            entry->Unload();
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete();
    return operation;
}

std::shared_ptr<AsyncOperation> AssetPackage::UnloadUnusedAssetsAsync() {
    MainThreadScheduler::CheckMainThread("AssetPackage::UnloadUnusedAssetsAsync");
    // A failed load whose handle is still held keeps its record, as only expired and unloaded
    // entries are dropped.
    std::erase_if(entries_, [](const auto& item) {
        const std::shared_ptr<AssetEntry> entry = item.second.lock();
        return entry == nullptr || entry->IsUnloaded();
    });
    auto operation = std::make_shared<AsyncOperation>();
    operation->Complete();
    return operation;
}

}  // namespace Engine

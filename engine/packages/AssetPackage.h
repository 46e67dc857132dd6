#pragma once

// One named asset package of the asset-package manager ("Parcelry"): a folder of the
// application's own files with its manifest. It is brought up in three asynchronous steps,
// each an operation with a status and an error text: InitializeAsync (offline, from a folder),
// RequestPackageVersionAsync (the version stamped into the manifest at build time) and
// LoadManifestAsync (reads the manifest of that version; an entry pointing outside the folder,
// or any other refused entry, fails it). The file work of the three runs on the worker pool.
//
// Once the manifest is loaded the package answers which locations it holds and loads assets by
// location and type: LoadAssetAsync gives an AssetHandle whose decode runs in the package's
// loader; loads of the same location and type share one decode and count their handles.
// A location is resolved only through the manifest, never joined into a path, and an entry of
// another kind than the type asked for fails the load. Scenes listed in the manifest (kind
// "Scene", no file) load through the scene system. UnloadAllAssetsAsync frees every asset and
// invalidates every handle.
//
// Made by AssetPackageManager and held through std::shared_ptr. Destroying a package cancels its
// loads. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/OperationStatus.h"
#include "engine/core/SceneManager.h"
#include "engine/packages/AssetHandle.h"
#include "engine/packages/AssetType.h"
#include "engine/packages/PackageParameters.h"
#include "engine/packages/PackageVersionOperation.h"
#include "engine/packages/SceneHandle.h"
#include "engine/resources/PackageManifest.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace Engine {

class AssetEntry;

class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
  public:
    static constexpr std::string_view kSceneKind = "Scene";

    explicit AssetPackage(std::string name);
    ~AssetPackage();
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& PackageName() const { return name_; }

    // Fails when the package was initialised before or the folder holds no manifest.
    std::shared_ptr<AsyncOperation> InitializeAsync(PackageParameters parameters);
    // None before InitializeAsync, then as its operation.
    OperationStatus InitializeStatus() const { return initialize_status_; }

    // Fails before a successful initialisation and for a manifest without a version.
    std::shared_ptr<PackageVersionOperation> RequestPackageVersionAsync();
    // Fails before a successful initialisation, when the manifest's version is not the one asked
    // for, when it names another package, and when it refuses an entry (each named in the error).
    std::shared_ptr<AsyncOperation> LoadManifestAsync(std::string version);
    // The version of the loaded manifest; empty before.
    const std::string& PackageVersion() const;
    // The loaded manifest, or null.
    const PackageManifest* Manifest() const { return manifest_ ? &*manifest_ : nullptr; }

    // Whether the loaded manifest lists the location (false before it is loaded).
    bool HasLocation(std::string_view location) const;

    // Never null: a location the package does not hold, an entry of another kind, or a package
    // without a loaded manifest give a handle that has already failed with the reason.
    std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view location, const AssetType& type);
    template <typename T>
    std::shared_ptr<AssetHandle> LoadAssetAsync(std::string_view location) {
        return LoadAssetAsync(location, AssetType::Of<T>());
    }

    // Loads a scene the manifest lists, Single or Additive; with suspend_load the activation is
    // held (progress 0.9) until SceneHandle::AllowActivation. Never null.
    std::shared_ptr<SceneHandle> LoadSceneAsync(std::string_view location,
                                                LoadSceneMode mode,
                                                bool suspend_load);

    // Frees every asset of the package now: loads still running end as failed, handles turn
    // invalid. The operation has completed when it is returned.
    std::shared_ptr<AsyncOperation> UnloadAllAssetsAsync();
    // Forgets every asset that no handle holds any more; held assets and running loads are kept.
    // An asset is freed with its last release already, so only its record goes. The operation has
    // completed when it is returned.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssetsAsync();
    // Records kept, held or not yet forgotten by UnloadUnusedAssetsAsync.
    std::size_t RecordCount() const { return entries_.size(); }

  private:
    class Steps;

    std::string name_;
    OperationStatus initialize_status_ = OperationStatus::None;
    PackageParameters parameters_;
    std::optional<PackageManifest> manifest_;
    std::map<std::pair<std::string, const AssetType*>, std::weak_ptr<AssetEntry>> entries_;
    CancellationTokenSource cancellation_;
};

}  // namespace Engine

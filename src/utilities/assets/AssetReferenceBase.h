#pragma once

// What every AssetReference<T> does, whatever T is: one asset of one package by location, loaded
// asynchronously and released by its owner. Fields: the location, the package to load from, the
// package's load handle while a load runs or its asset is held, and the asset once loaded.
// Empty -> loading (handle) -> loaded (handle and asset) -> released (all cleared); SwitchAsync
// goes from released to loading again. Every load a reference starts ends with Release,
// ReleaseThen or SwitchAsync; destroying a reference releases it too.
//
// The reference's state lives apart from the object, so a load still waiting when the reference
// is moved or destroyed never touches freed memory: it sees its handle gone and answers false.
// Waits are checked once per frame. Move-only. Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/packages/AssetHandle.h"
#include "engine/packages/AssetPackage.h"
#include "engine/packages/AssetType.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Utilities::Assets {

class AssetReferenceBase {
  public:
    AssetReferenceBase(AssetReferenceBase&&) noexcept = default;
    AssetReferenceBase& operator=(AssetReferenceBase&& other) noexcept;
    ~AssetReferenceBase();

    const std::string& Location() const;
    const std::shared_ptr<Engine::AssetPackage>& Package() const;
    // The package's handle of the running or finished load; null when there is none.
    const std::shared_ptr<Engine::AssetHandle>& Handle() const;
    bool HasAsset() const;

    // True once the asset is loaded (at once when it already is). A load already running is
    // joined (the package argument is then ignored); else a given package replaces the stored
    // one and the package's load starts. False when the package does not hold the location and
    // when the load was superseded by a release or switch meanwhile. Throws
    // InvalidOperationException without any package, for a handle that cannot be made, for a
    // failed load and for an asset of the wrong type; a failed load lets its handle go first, so
    // the next call starts a new load.
    Engine::Task<bool> LoadAsync(std::shared_ptr<Engine::AssetPackage> package = nullptr);

    bool Release() { return ReleaseThen(nullptr); }
    // Clears every field, then lets the old handle go (ReleaseHandle). False, with the error
    // logged, when the release throws.
    bool ReleaseThen(std::function<void()> action);
    // Releases, takes the location and package when given (both stay empty otherwise), loads,
    // and answers the load's result.
    Engine::Task<bool> SwitchAsync(std::optional<std::string> location = std::nullopt,
                                   std::shared_ptr<Engine::AssetPackage> package = nullptr);

    // No handle, or an invalid one: runs the action at once. A finished load: releases the
    // handle, then runs the action. A load still running: releases the handle and runs the
    // action when the load ends, so nothing leaks and the action never runs early.
    static void ReleaseHandle(std::shared_ptr<Engine::AssetHandle> handle, std::function<void()> action);

  protected:
    AssetReferenceBase(std::string location,
                       std::shared_ptr<Engine::AssetPackage> package,
                       const Engine::AssetType& type);

    // The asset, or null with the error "Asset is null : <location>" logged.
    std::shared_ptr<void> AssetObject() const;

  private:
    struct State {
        std::string location;
        std::shared_ptr<Engine::AssetPackage> package;
        std::shared_ptr<Engine::AssetHandle> handle;
        std::shared_ptr<void> asset;
        const Engine::AssetType* type = nullptr;
        // The handle of a load that failed and its failure, so loads that joined it fail alike
        // after the first one let it go.
        std::shared_ptr<Engine::AssetHandle> failed_handle;
        std::exception_ptr failure;
    };

    static Engine::Task<bool> Load(std::shared_ptr<State> state,
                                   std::shared_ptr<Engine::AssetPackage> package);
    static Engine::Task<bool> Switch(std::shared_ptr<State> state,
                                     std::optional<std::string> location,
                                     std::shared_ptr<Engine::AssetPackage> package);
    static bool ReleaseState(State& state, std::function<void()> action);

    std::shared_ptr<State> state_;
};

}  // namespace Lumivane::Utilities::Assets

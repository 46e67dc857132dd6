#pragma once

// One holder's claim on an asset of a package, given by AssetPackage::LoadAssetAsync: the load's
// status, error text and progress, whether it is done, the asset once it succeeded, and a
// completion notification. Handles of the same location share one load (AssetEntry) and count as
// its references: Release gives this handle's claim up, and the asset is freed when the last claim
// goes. A handle is valid until it is released or its package unloads its assets; the asset it
// gives is valid exactly as long. Destroying an unreleased handle releases it. Held through
// std::shared_ptr, compared by identity. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/OperationStatus.h"
#include "engine/packages/AssetType.h"

namespace Engine {

class AssetEntry;

class AssetHandle {
  public:
    using CompletedHandler = std::function<void(AssetHandle&)>;

    explicit AssetHandle(std::shared_ptr<AssetEntry> entry);
    ~AssetHandle();
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;

    const std::string& Location() const;
    OperationStatus Status() const;
    // Empty unless the load failed.
    const std::string& Error() const;
    // 0 to 1.
    float Progress() const;
    bool IsDone() const;
    bool IsValid() const;

    // The loaded asset when the load succeeded, the handle is valid and the asset is of that
    // type; else null.
    void* AssetObject(const AssetType& type) const { return SharedAssetObject(type).get(); }
    template <typename T>
    T* GetAsset() const {
        return static_cast<T*>(AssetObject(AssetType::Of<T>()));
    }
    // The same asset as a shared pointer, which keeps its memory (not its validity) alive: once
    // the last handle is released the asset is still destroyed (a clip is marked so).
    std::shared_ptr<void> SharedAssetObject(const AssetType& type) const;
    template <typename T>
    std::shared_ptr<T> GetSharedAsset() const {
        return std::static_pointer_cast<T>(SharedAssetObject(AssetType::Of<T>()));
    }

    // Runs the handler once when the load is done, or at once when it already is (then 0 is
    // returned). A handle released before its load ends is still notified when it ends.
    EventHandlerId AddCompleted(CompletedHandler handler);
    void RemoveCompleted(EventHandlerId id) { completed_.Remove(id); }

    // Gives this handle's claim up; later calls do nothing. The asset is freed when no other
    // handle holds it, and a load still running then ends unobserved.
    void Release();

  private:
    std::shared_ptr<AssetEntry> entry_;
    bool released_ = false;
    EventHandlerId entry_subscription_ = 0;
    Event<AssetHandle&> completed_;
};

}  // namespace Engine

#pragma once

// The shared state of one asset of a package, loading or loaded: every handle of the same
// location and type reads this one entry, so two loads of it decode once. The entry counts the
// handles that hold it; when the last one is released, or the package unloads its assets, the
// entry is unloaded: its asset is freed and a load still running is abandoned (it ends as failed,
// so whoever waits on it is told). Internal to the package layer. Main thread only.

#include <memory>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/OperationStatus.h"

namespace Engine {

class AssetType;

class AssetEntry {
  public:
    AssetEntry(std::string location, const AssetType& type) : location_(std::move(location)), type_(type) {}
    AssetEntry(const AssetEntry&) = delete;
    AssetEntry& operator=(const AssetEntry&) = delete;

    const std::string& Location() const { return location_; }
    const AssetType& Type() const { return type_; }
    OperationStatus Status() const { return status_; }
    bool IsDone() const {
        return status_ == OperationStatus::Succeeded || status_ == OperationStatus::Failed;
    }
    const std::string& Error() const { return error_; }
    float Progress() const { return progress_; }
    const std::shared_ptr<void>& Object() const { return object_; }
    bool IsUnloaded() const { return unloaded_; }

    // The loading side. Each is ignored once the entry is done or unloaded.
    void Start();
    void SetProgress(float progress);
    void Succeed(std::shared_ptr<void> object);
    void Fail(std::string error);

    // Frees the asset; a load still running fails first, so its waiters are told.
    void Unload();

    void AddHandle() { ++handles_; }
    // Unloads the entry when no handle holds it any more.
    void RemoveHandle();

    // Raised once, when the load succeeds or fails.
    Event<>& Completed() { return completed_; }

  private:
    void Finish(OperationStatus status);

    std::string location_;
    const AssetType& type_;
    OperationStatus status_ = OperationStatus::None;
    std::string error_;
    float progress_ = 0.0f;
    std::shared_ptr<void> object_;
    bool unloaded_ = false;
    int handles_ = 0;
    Event<> completed_;
};

}  // namespace Engine

#pragma once

// A scene load started through a package (AssetPackage::LoadSceneAsync): status, error text,
// progress, done and a completion notification over the scene system's operation. A load started
// with its activation held stops at progress 0.9 until AllowActivation. A handle whose scene the
// package does not list is failed from the start. Main thread only.

#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace Engine {

class SceneHandle : public std::enable_shared_from_this<SceneHandle> {
  public:
    using CompletedHandler = std::function<void(SceneHandle&)>;

    SceneHandle(std::string location, std::shared_ptr<AsyncOperation> operation)
        : location_(std::move(location)), operation_(std::move(operation)) {}
    // A handle that failed before any load began.
    static std::shared_ptr<SceneHandle> Failed(std::string location, std::string error);

    const std::string& Location() const { return location_; }
    OperationStatus Status() const { return operation_->Status(); }
    const std::string& Error() const { return operation_->Error(); }
    float Progress() const { return operation_->Progress(); }
    bool IsDone() const { return operation_->IsDone(); }
    bool IsActivationAllowed() const { return operation_->AllowSceneActivation(); }
    void AllowActivation() { operation_->SetAllowSceneActivation(true); }

    // Runs the handler when the load is done, or at once when it already is; not after the handle
    // is gone.
    EventHandlerId AddCompleted(CompletedHandler handler);
    void RemoveCompleted(EventHandlerId id) { operation_->RemoveCompleted(id); }

  private:
    std::string location_;
    std::shared_ptr<AsyncOperation> operation_;
};

}  // namespace Engine

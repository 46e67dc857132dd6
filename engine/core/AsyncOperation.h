#pragma once

// The progress of an operation that finishes over later frames, such as a scene load or unload:
// progress in [0, 1], done, an error text when it failed, and a completed notification. A scene
// load holds its progress at 0.9 while AllowSceneActivation is false. Shared by the operation's
// owner, which reports progress and completion, and by whoever waits on it. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/OperationStatus.h"

namespace Engine {

class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;
    using CompletedHandler = std::function<void(AsyncOperation&)>;

    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // Empty unless the operation failed.
    const std::string& Error() const { return error_; }
    bool Failed() const { return done_ && !error_.empty(); }
    // Processing until done, then Succeeded or Failed.
    OperationStatus Status() const {
        return !done_     ? OperationStatus::Processing
               : Failed() ? OperationStatus::Failed
                          : OperationStatus::Succeeded;
    }

    bool AllowSceneActivation() const { return allow_scene_activation_; }
    void SetAllowSceneActivation(bool allow) { allow_scene_activation_ = allow; }

    // Runs the handler when the operation completes, or at once when it already has.
    EventHandlerId AddCompleted(CompletedHandler handler);
    void RemoveCompleted(EventHandlerId id) { completed_.Remove(id); }

    // For the operation's owner.
    void SetProgress(float progress) { progress_ = progress; }
    // Marks the operation done (failed when error is not empty) and raises completed once.
    void Complete(std::string error = {});

  private:
    float progress_ = 0.0f;
    bool done_ = false;
    bool allow_scene_activation_ = true;
    std::string error_;
    Event<AsyncOperation&> completed_;
};

}  // namespace Engine

#pragma once

// What a cancellation source and its tokens share: the cancelled flag, the callbacks to run when
// it is set, the optional cancel-after timer and the links to parent sources. Reached only through
// CancellationTokenSource and CancellationToken. The flag may be read from any thread; everything
// else is main thread only (checked in debug builds).

#include <atomic>
#include <memory>
#include <vector>

#include "engine/tasks/CancellationCallback.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/IntrusiveList.h"
#include "engine/tasks/ScheduledWait.h"

namespace Engine {

class CancellationState : public std::enable_shared_from_this<CancellationState> {
  public:
    CancellationState() = default;
    ~CancellationState();
    CancellationState(const CancellationState&) = delete;
    CancellationState& operator=(const CancellationState&) = delete;

    bool IsCancellationRequested() const { return canceled_.load(std::memory_order_acquire); }

    // Sets the flag and runs each callback once, in registration order. Callbacks may add or
    // remove callbacks and may destroy the source; later calls do nothing.
    void Cancel();
    // Links the callback; false (and not linked) when cancellation was already requested.
    bool TryAdd(CancellationCallback& callback);

    void CancelAfter(double delay_seconds, DelayType type);
    // Cancels this state when any parent is cancelled (at once when one already is).
    void LinkTo(const std::vector<std::shared_ptr<CancellationState>>& parents);
    // The source is gone: its timer stops and it leaves its parents.
    void Detach();

  private:
    class Timer final : public ScheduledWait {
      public:
        explicit Timer(CancellationState& owner) : owner_(owner) {}
        bool Poll() override;
        void Resume() override;
        void Abandon() override {}

        DelayType type = DelayType::DeltaTime;
        double due_seconds = 0.0;

      private:
        CancellationState& owner_;
    };

    class ParentLink final : public CancellationCallback {
      public:
        ParentLink(CancellationState& child, std::shared_ptr<CancellationState> parent)
            : child_(child), parent_(std::move(parent)) {}
        // Leaves the parent's list while parent_ still keeps that list alive.
        ~ParentLink() { Unlink(); }
        void OnCanceled() override;

      private:
        CancellationState& child_;
        std::shared_ptr<CancellationState> parent_;
    };

    std::atomic<bool> canceled_{false};
    IntrusiveList<CancellationCallback> callbacks_;
    std::unique_ptr<Timer> timer_;
    std::vector<std::unique_ptr<ParentLink>> parents_;
};

}  // namespace Engine

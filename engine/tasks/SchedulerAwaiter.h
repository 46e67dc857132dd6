#pragma once

// The common part of every await that the main-thread scheduler ends (a frame, a delay, a
// condition): it waits at one timing, ends with OperationCanceledException as soon as its token is
// cancelled (the coroutine is resumed inside Cancel, while whoever cancelled is still alive) or
// the scheduler shuts down, and otherwise resumes when IsOver says so. It lives in the awaiting
// coroutine's frame, so an await allocates nothing. Awaited on the main thread only.

#include <coroutine>
#include <exception>

#include "engine/tasks/CancellationCallback.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/PlayerLoopTiming.h"
#include "engine/tasks/ScheduledWait.h"

namespace Engine {

class SchedulerAwaiter : private ScheduledWait, private CancellationCallback {
  public:
    SchedulerAwaiter(const SchedulerAwaiter&) = delete;
    SchedulerAwaiter& operator=(const SchedulerAwaiter&) = delete;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> continuation);
    void await_resume();

  protected:
    SchedulerAwaiter(PlayerLoopTiming timing, CancellationToken token)
        : timing_(timing), token_(std::move(token)) {}
    ~SchedulerAwaiter();

    // Called when the await starts; true to end it at once without suspending.
    virtual bool IsOverAtStart() = 0;
    // Called at each run of the timing while suspended. May throw: the await then rethrows.
    virtual bool IsOver() = 0;

  private:
    bool Poll() override;
    void Resume() override;
    void Abandon() override;
    void OnCanceled() override;

    PlayerLoopTiming timing_;
    CancellationToken token_;
    std::coroutine_handle<> continuation_;
    std::exception_ptr error_;
    bool canceled_ = false;
    // Set while IsOver runs user code, which may cancel this very await.
    bool polling_ = false;
};

}  // namespace Engine

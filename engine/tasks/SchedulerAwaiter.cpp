/*
 * Suspends a coroutine until the scheduler's poll, a cancellation or shutdown resumes it.
 * await_suspend links the object to both scheduler and token, and the path that ends the wait
 * records canceled_ or error_ before resuming. await_resume turns those into exceptions,
 * cancellation first.
 */
#include "engine/tasks/SchedulerAwaiter.h"

#include "engine/base/Exceptions.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

SchedulerAwaiter::~SchedulerAwaiter() {
    // Both links go before token_ is released, since the token keeps the cancellation list alive.
    ScheduledWait::Unlink();
    CancellationCallback::Unlink();
}

bool SchedulerAwaiter::await_ready() {
    MainThreadScheduler* scheduler = MainThreadScheduler::Current();
    if (scheduler == nullptr)
        throw InvalidOperationException("There is no main-thread scheduler to wait on.");
    if (scheduler->IsShuttingDown() || token_.IsCancellationRequested()) {
        canceled_ = true;
        return true;
    }
    try {
        return IsOverAtStart();
    } catch (...) {
        error_ = std::current_exception();
        return true;
    }
}

void SchedulerAwaiter::await_suspend(std::coroutine_handle<> continuation) {
    continuation_ = continuation;
    MainThreadScheduler::Current()->Register(*this, timing_);
    token_.TryAdd(*this);
}

void SchedulerAwaiter::await_resume() {
    // A Cancel after this point must not resume a coroutine that is already running.
    CancellationCallback::Unlink();
    if (canceled_)
        throw OperationCanceledException();
    if (error_)
        std::rethrow_exception(error_);
}

bool SchedulerAwaiter::Poll() {
    polling_ = true;
    // Stays true when IsOver throws, so the wait ends and await_resume rethrows the stored error.
    bool over = true;
    try {
        over = IsOver();
    } catch (...) {
        error_ = std::current_exception();
    }
    polling_ = false;
    return over || canceled_;
}

void SchedulerAwaiter::Resume() {
    continuation_.resume();
}

void SchedulerAwaiter::Abandon() {
    canceled_ = true;
    continuation_.resume();
}

void SchedulerAwaiter::OnCanceled() {
    canceled_ = true;
    // Resuming here could destroy this awaiter while its IsOver is still on the stack.
    if (polling_)
        return;  // Poll reports the wait as over and the scheduler resumes it.
    ScheduledWait::Unlink();
    continuation_.resume();
}

}  // namespace Engine

/*
 * Settles who resumes or frees a coroutine frame through atomic changes to one word. An awaiter
 * swaps its address in for kRunning, and a dropped handle swaps in kDetached. Finish then
 * exchanges in kCompleted and acts on whatever it displaced.
 */
#include "engine/tasks/TaskPromise.h"

#include "engine/base/Log.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

TaskPromiseBase::AwaitStart TaskPromiseBase::TrySetContinuation(
    std::coroutine_handle<> continuation) noexcept {
    std::uintptr_t expected = kRunning;
    if (state_.compare_exchange_strong(expected, reinterpret_cast<std::uintptr_t>(continuation.address()),
                                       std::memory_order_acq_rel, std::memory_order_acquire))
        return AwaitStart::Suspended;
    // The failed exchange has loaded the real state into expected, so a task that finished first
    // is told apart from one that already holds another awaiter's address.
    return expected == kCompleted ? AwaitStart::Completed : AwaitStart::AlreadyAwaited;
}

bool TaskPromiseBase::TryTakeBackContinuation(std::coroutine_handle<> continuation) noexcept {
    std::uintptr_t expected = reinterpret_cast<std::uintptr_t>(continuation.address());
    // Succeeds only while the word still holds this very address; otherwise Finish has claimed the
    // handle.
    return state_.compare_exchange_strong(expected, kRunning, std::memory_order_acq_rel,
                                          std::memory_order_acquire);
}

void TaskPromiseBase::Release(std::coroutine_handle<> self) noexcept {
    std::uintptr_t expected = kRunning;
    if (state_.compare_exchange_strong(expected, kDetached, std::memory_order_acq_rel,
                                       std::memory_order_acquire))
        return;
    // Only a finished task can be released otherwise: an awaiter holds the handle while it waits.
    LogUnobservedFailure();
    self.destroy();
}

std::coroutine_handle<> TaskPromiseBase::Finish(std::coroutine_handle<> self) noexcept {
    const std::uintptr_t previous = state_.exchange(kCompleted, std::memory_order_acq_rel);
    if (previous == kDetached) {
        LogUnobservedFailure();
        // The promise lives inside this frame, so no member may be touched after this.
        self.destroy();
        return std::noop_coroutine();
    }
    // Nobody awaits yet: the frame stays suspended with its result until Release destroys it.
    if (previous == kRunning)
        return std::noop_coroutine();
    const std::coroutine_handle<> continuation =
        std::coroutine_handle<>::from_address(reinterpret_cast<void*>(previous));
    // Returning the handle transfers control directly, so chains of finishing tasks do not deepen
    // the stack.
    if (MainThreadScheduler::IsMainThread())
        return continuation;
    MainThreadScheduler::Current()->PostResume(continuation);
    return std::noop_coroutine();
}

void TaskPromiseBase::LogUnobservedFailure() const noexcept {
    if (error_ && !observed_)
        Log::Exception(error_);
}

}  // namespace Engine

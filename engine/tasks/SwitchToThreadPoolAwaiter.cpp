/*
 * Enqueues the coroutine on the scheduler's workers, or continues without suspending on a worker,
 * in inline mode or during shutdown, where await_resume throws.
 */
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"

#include "engine/base/Exceptions.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

bool SwitchToThreadPoolAwaiter::await_ready() {
    // Checked before the scheduler is looked up, so on a worker the hop succeeds even during
    // shutdown.
    if (ThreadPool::IsWorkerThread())
        return true;
    scheduler_ = MainThreadScheduler::Current();
    if (scheduler_ == nullptr)
        throw InvalidOperationException("There is no main-thread scheduler with a worker pool.");
    if (scheduler_->IsShuttingDown()) {
        canceled_ = true;
        return true;
    }
    return scheduler_->WorkersInline();
}

void SwitchToThreadPoolAwaiter::await_suspend(std::coroutine_handle<> continuation) {
    scheduler_->Workers().Enqueue(continuation);
}

void SwitchToThreadPoolAwaiter::await_resume() const {
    if (canceled_)
        throw OperationCanceledException();
}

}  // namespace Engine

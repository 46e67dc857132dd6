#pragma once

// co_await SwitchToThreadPool() moves the rest of the coroutine onto a worker thread of the
// scheduler's pool (no suspension when already on one); co_await SwitchToMainThread() brings it
// back. Code between the two must not touch objects of the scene. Awaited while the scheduler
// shuts down, the hop ends with OperationCanceledException. While the scheduler runs its workers
// inline (MainThreadScheduler::SetWorkersInline) the hop does not suspend and the code stays on the
// main thread.

#include <coroutine>

namespace Engine {

class MainThreadScheduler;

class SwitchToThreadPoolAwaiter {
  public:
    bool await_ready();
    void await_suspend(std::coroutine_handle<> continuation);
    void await_resume() const;

  private:
    MainThreadScheduler* scheduler_ = nullptr;
    bool canceled_ = false;
};

[[nodiscard]] inline SwitchToThreadPoolAwaiter SwitchToThreadPool() {
    return {};
}

}  // namespace Engine

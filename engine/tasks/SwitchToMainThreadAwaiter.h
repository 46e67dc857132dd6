#pragma once

// co_await SwitchToMainThread() resumes the coroutine on the main thread at the scheduler's next
// run of any timing; on the main thread already it does not suspend. Any thread.

#include <coroutine>

namespace Engine {

class SwitchToMainThreadAwaiter {
  public:
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> continuation) const;
    void await_resume() const {}
};

[[nodiscard]] inline SwitchToMainThreadAwaiter SwitchToMainThread() {
    return {};
}

}  // namespace Engine

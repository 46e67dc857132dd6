#pragma once

// The promise behind Task<T>: it starts the coroutine at once, keeps its result or exception and
// hands completion to whoever awaits it. The frame is shared by the Task handle and the running
// coroutine: whichever lets go last destroys it, so a task whose handle was dropped runs on to its
// end and then frees itself, logging a failure nobody observed (a cancellation stays silent).
// The coroutine may finish on a worker thread; its awaiter is then resumed on the main thread at
// the next run of the scheduler. Completion and release are synchronised with one atomic word.

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace Engine {

template <typename T>
class Task;

class TaskPromiseBase {
  public:
    enum class AwaitStart { Suspended, Completed, AlreadyAwaited };

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <typename Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            return self.promise().Finish(self);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

    bool IsCompleted() const noexcept { return state_.load(std::memory_order_acquire) == kCompleted; }
    // Registers the one awaiter; Completed when the task finished first (do not suspend).
    AwaitStart TrySetContinuation(std::coroutine_handle<> continuation) noexcept;
    // Withdraws a registered awaiter; false when completion has already claimed it.
    bool TryTakeBackContinuation(std::coroutine_handle<> continuation) noexcept;
    // The Task handle lets go: destroys the frame when finished, else leaves it to finish alone.
    void Release(std::coroutine_handle<> self) noexcept;
    // Runs at final suspend; returns the coroutine to continue with.
    std::coroutine_handle<> Finish(std::coroutine_handle<> self) noexcept;

  protected:
    void RethrowIfFailed() {
        observed_ = true;
        if (error_)
            std::rethrow_exception(error_);
    }

  private:
    static constexpr std::uintptr_t kRunning = 0;
    static constexpr std::uintptr_t kCompleted = 1;
    static constexpr std::uintptr_t kDetached = 2;

    void LogUnobservedFailure() const noexcept;

    // kRunning, kCompleted, kDetached, or the address of the awaiting coroutine.
    std::atomic<std::uintptr_t> state_{kRunning};
    std::exception_ptr error_;
    bool observed_ = false;
};

template <typename T>
class TaskPromise : public TaskPromiseBase {
  public:
    Task<T> get_return_object() noexcept;
    void return_value(T value) { value_.emplace(std::move(value)); }

    T TakeResult() {
        RethrowIfFailed();
        return std::move(*value_);
    }
    T CopyResult() {
        RethrowIfFailed();
        return *value_;
    }

  private:
    std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseBase {
  public:
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}

    void TakeResult() { RethrowIfFailed(); }
    void CopyResult() { RethrowIfFailed(); }
};

}  // namespace Engine

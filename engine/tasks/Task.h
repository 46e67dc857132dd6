#pragma once

// An asynchronous operation written as a C++20 coroutine: `Task<int> LoadAsync(...)` with
// co_await and co_return inside. A task starts at once and runs inside the call up to its first
// suspension, so work that finishes synchronously costs no scheduling. Its result, or the
// exception that ended it, reaches the one coroutine that co_awaits it; `co_await task` copies
// the result and `co_await std::move(task)` moves it, and awaiting a finished task does not
// suspend. A cancelled flow ends with OperationCanceledException.
//
// Dropping the handle (or Forget) lets the task run on: it frees itself at the end and logs a
// failure that nobody awaited; a cancellation is not logged.
//
// Await on the main thread (checked in debug builds). A task may hop to a worker and finish
// there; its awaiter is then resumed on the main thread at the scheduler's next run.
//
// Parameters are copied into the coroutine's frame, but a coroutine lambda's captures stay in the
// lambda object: a flow that can outlive the expression that started it takes what it needs as
// parameters (by value, or a reference to something that outlives the flow).

#include <coroutine>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/tasks/CancellationCallback.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/TaskPromise.h"

namespace Engine {

template <typename T = void>
class [[nodiscard]] Task {
  public:
    using promise_type = TaskPromise<T>;

    // An empty task; awaiting it throws InvalidOperationException.
    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    bool IsCompleted() const { return handle_ && handle_.promise().IsCompleted(); }

    // Lets the task run on unobserved; its failure is logged, its cancellation is not.
    void Forget() { Release(); }

    // The result of a finished task, moved out (its failure rethrown), for tests that pump frames
    // by hand. Throws InvalidOperationException while the task runs.
    T ResultForTesting() {
        if (!IsCompleted())
            throw InvalidOperationException("The task has not finished.");
        return handle_.promise().TakeResult();
    }

    // A task that ends with this task's result, or with OperationCanceledException as soon as the
    // token is cancelled; this task then runs on to its end unobserved.
    Task<T> AttachCancellation(CancellationToken token) && {
        return AwaitWithCancellation(std::move(*this), std::move(token));
    }

    // Awaits this task; with a token that can be cancelled the await ends early on cancellation.
    template <bool kMoveResult>
    class Awaiter final : private CancellationCallback {
      public:
        Awaiter(std::coroutine_handle<promise_type> task, CancellationToken token)
            : task_(task), token_(std::move(token)) {}
        Awaiter(const Awaiter&) = delete;
        Awaiter& operator=(const Awaiter&) = delete;
        ~Awaiter() { Unlink(); }

        bool await_ready() {
            if (token_.IsCancellationRequested()) {
                canceled_ = true;
                return true;
            }
            return !task_ || task_.promise().IsCompleted();
        }

        bool await_suspend(std::coroutine_handle<> awaiting) {
            MainThreadScheduler::CheckMainThread("Awaiting a task");
            switch (task_.promise().TrySetContinuation(awaiting)) {
                case TaskPromiseBase::AwaitStart::Suspended:
                    awaiting_ = awaiting;
                    token_.TryAdd(*this);
                    return true;
                case TaskPromiseBase::AwaitStart::Completed:
                    return false;
                case TaskPromiseBase::AwaitStart::AlreadyAwaited:
                    break;
            }
            throw InvalidOperationException("The task is already being awaited.");
        }

        T await_resume() {
            Unlink();
            if (canceled_)
                throw OperationCanceledException();
            if (!task_)
                throw InvalidOperationException("The task is empty.");
            if constexpr (kMoveResult)
                return task_.promise().TakeResult();
            else
                return task_.promise().CopyResult();
        }

      private:
        void OnCanceled() override {
            // When completion claimed the awaiter first, it resumes it with the result instead.
            if (!task_.promise().TryTakeBackContinuation(awaiting_))
                return;
            canceled_ = true;
            awaiting_.resume();
        }

        std::coroutine_handle<promise_type> task_;
        CancellationToken token_;
        std::coroutine_handle<> awaiting_;
        bool canceled_ = false;
    };

    Awaiter<false> operator co_await() & { return Awaiter<false>(handle_, {}); }
    Awaiter<true> operator co_await() && { return Awaiter<true>(handle_, {}); }

  private:
    friend class TaskPromise<T>;
    explicit Task(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

    static Task<T> AwaitWithCancellation(Task<T> task, CancellationToken token) {
        co_return co_await Awaiter<true>(task.handle_, std::move(token));
    }

    void Release() {
        if (!handle_)
            return;
        const std::coroutine_handle<promise_type> handle = std::exchange(handle_, {});
        handle.promise().Release(handle);
    }

    std::coroutine_handle<promise_type> handle_;
};

template <typename T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

}  // namespace Engine

#pragma once

// A task completed by hand: whoever owns the source sets its result, exception or cancellation,
// and every task made by GetTask (any number, awaited by any number of coroutines, before or
// after completion) ends that way. A source destroyed before completion cancels its tasks, so no
// flow waits forever on a source nobody can complete. Move-only. Main thread only (checked in
// debug builds); work on other threads posts its completion to the main thread.

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/base/Exceptions.h"
#include "engine/tasks/IntrusiveList.h"
#include "engine/tasks/MainThreadScheduler.h"
#include "engine/tasks/Task.h"

namespace Engine {

template <typename T = void>
class TaskCompletionSource {
  public:
    TaskCompletionSource() : core_(std::make_shared<Core>()) {}
    TaskCompletionSource(TaskCompletionSource&&) noexcept = default;
    TaskCompletionSource& operator=(TaskCompletionSource&& other) noexcept {
        if (this != &other) {
            CancelIfPending();
            core_ = std::move(other.core_);
        }
        return *this;
    }
    ~TaskCompletionSource() { CancelIfPending(); }

    // A new task that ends when the source completes. Each call makes one coroutine frame.
    Task<T> GetTask() const { return AwaitCore(core_); }

    bool IsCompleted() const { return core_ && core_->status != Status::Pending; }

    template <typename U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(std::type_identity_t<U> value) {
        return Complete(Status::Succeeded, std::move(value), nullptr);
    }
    bool TrySetResult() requires std::is_void_v<T> { return Complete(Status::Succeeded, Stored{}, nullptr); }
    bool TrySetException(std::exception_ptr error) {
        if (!error)
            throw ArgumentNullException("error");
        return Complete(Status::Failed, std::nullopt, std::move(error));
    }
    bool TrySetCanceled() { return Complete(Status::Canceled, std::nullopt, nullptr); }

    // As the Try forms, but completing twice throws InvalidOperationException.
    template <typename U = T>
    requires(!std::is_void_v<U>) void SetResult(std::type_identity_t<U> value) {
        Require(TrySetResult<U>(std::move(value)));
    }
    void SetResult() requires std::is_void_v<T> { Require(TrySetResult()); }
    void SetException(std::exception_ptr error) { Require(TrySetException(std::move(error))); }
    void SetCanceled() { Require(TrySetCanceled()); }

  private:
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    enum class Status { Pending, Succeeded, Failed, Canceled };

    struct Waiter : IntrusiveListNode {
        std::coroutine_handle<> continuation;
    };

    struct Core {
        Status status = Status::Pending;
        std::optional<Stored> value;
        std::exception_ptr error;
        IntrusiveList<Waiter> waiters;
    };

    // Lives in the frame of a task made by GetTask, which holds the core alive.
    class CoreAwaiter final : public Waiter {
      public:
        explicit CoreAwaiter(Core& core) : core_(core) {}
        bool await_ready() const { return core_.status != Status::Pending; }
        void await_suspend(std::coroutine_handle<> continuation) {
            MainThreadScheduler::CheckMainThread("Awaiting a completion source");
            this->continuation = continuation;
            core_.waiters.PushBack(*this);
        }
        T await_resume() const {
            switch (core_.status) {
                case Status::Failed:
                    std::rethrow_exception(core_.error);
                case Status::Canceled:
                    throw OperationCanceledException();
                case Status::Pending:
                case Status::Succeeded:
                    break;
            }
            if constexpr (!std::is_void_v<T>)
                return *core_.value;
        }

      private:
        Core& core_;
    };

    static Task<T> AwaitCore(std::shared_ptr<Core> core) {
        if (!core)
            throw InvalidOperationException("The completion source was moved from.");
        co_return co_await CoreAwaiter(*core);
    }

    bool Complete(Status status, std::optional<Stored> value, std::exception_ptr error) {
        MainThreadScheduler::CheckMainThread("Completing a completion source");
        if (!core_)
            throw InvalidOperationException("The completion source was moved from.");
        if (core_->status != Status::Pending)
            return false;
        // Waiters may drop the last task and with it this source's owner; keep the core until done.
        const std::shared_ptr<Core> core = core_;
        core->status = status;
        core->value = std::move(value);
        core->error = std::move(error);
        while (Waiter* waiter = core->waiters.PopFront())
            waiter->continuation.resume();
        return true;
    }

    void Require(bool completed) {
        if (!completed)
            throw InvalidOperationException("The completion source has already completed.");
    }

    void CancelIfPending() {
        if (core_ && core_->status == Status::Pending)
            Complete(Status::Canceled, std::nullopt, nullptr);
    }

    std::shared_ptr<Core> core_;
};

}  // namespace Engine

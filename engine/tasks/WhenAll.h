#pragma once

// Awaits several running tasks together. The combined task ends when all of them have ended, or
// as soon as one fails: the first failure wins and is rethrown, and the others run on unobserved
// (later failures are dropped). With results, they come back in the order of the tasks. Tasks that
// already finished cost no suspension. Main thread only.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/tasks/Task.h"

namespace Engine {

// What the combined task and the watchers of its tasks share.
template <typename T>
class WhenAllState {
    using Slot = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  public:
    explicit WhenAllState(std::size_t count) : remaining_(count) {
        if constexpr (!std::is_void_v<T>)
            results_.resize(count);
    }

    template <typename... Value>
    void OnCompleted(std::size_t index, Value&&... value) {
        if constexpr (!std::is_void_v<T>)
            results_[index].emplace(std::forward<Value>(value)...);
        --remaining_;
        if (remaining_ == 0)
            ResumeWaiter();
    }
    void OnFailed(std::exception_ptr error) {
        if (error_ || remaining_ == 0)
            return;
        error_ = std::move(error);
        ResumeWaiter();
    }

    // Ends when every task ended or one failed, rethrowing that failure.
    struct Awaiter {
        WhenAllState& state;
        bool await_ready() const { return state.remaining_ == 0 || state.error_; }
        void await_suspend(std::coroutine_handle<> waiter) { state.waiter_ = waiter; }
        void await_resume() const {
            if (state.error_)
                std::rethrow_exception(state.error_);
        }
    };
    Awaiter Wait() { return Awaiter{*this}; }

    std::vector<T> TakeResults() requires(!std::is_void_v<T>) {
        std::vector<T> results;
        results.reserve(results_.size());
        for (std::optional<Slot>& result : results_)
            results.push_back(std::move(*result));
        return results;
    }

  private:
    void ResumeWaiter() {
        if (waiter_)
            std::exchange(waiter_, {}).resume();
    }

    std::size_t remaining_;
    std::exception_ptr error_;
    std::coroutine_handle<> waiter_;
    std::vector<std::optional<Slot>> results_;
};

template <typename T>
Task<void> WatchForWhenAll(std::shared_ptr<WhenAllState<T>> state, Task<T> task, std::size_t index) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->OnCompleted(index);
        } else {
            state->OnCompleted(index, co_await std::move(task));
        }
    } catch (...) {
        state->OnFailed(std::current_exception());
    }
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
    const auto state = std::make_shared<WhenAllState<void>>(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i)
        WatchForWhenAll(state, std::move(tasks[i]), i).Forget();
    co_await state->Wait();
}

template <typename T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    const auto state = std::make_shared<WhenAllState<T>>(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i)
        WatchForWhenAll(state, std::move(tasks[i]), i).Forget();
    co_await state->Wait();
    co_return state->TakeResults();
}

template <typename... Rest>
requires(std::is_same_v<Rest, Task<void>>&&...) Task<void> WhenAll(Task<void> first, Rest... rest) {
    std::vector<Task<void>> tasks;
    tasks.reserve(1 + sizeof...(rest));
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return WhenAll(std::move(tasks));
}

}  // namespace Engine

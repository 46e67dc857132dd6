#pragma once

// A cheap, copyable view of a cancellation source: flows pass it down and every await they make
// takes it, so cancelling the source ends them with OperationCanceledException. The default token
// never cancels. IsCancellationRequested and ThrowIfCancellationRequested may be called from any
// thread (a worker can poll a token); Register and the awaits run on the main thread.

#include <functional>
#include <memory>

#include "engine/tasks/CancellationCallback.h"

namespace Engine {

class CancellationState;
class CancellationTokenRegistration;

class CancellationToken {
  public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) : state_(std::move(state)) {}

    static CancellationToken None() { return {}; }

    bool CanBeCanceled() const { return state_ != nullptr; }
    bool IsCancellationRequested() const;
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Runs the callback once when the token is cancelled, or at once when it already is. Destroying
    // the registration (or Unregister) removes the callback.
    CancellationTokenRegistration Register(std::function<void()> callback) const;

    // Links an intrusive callback; false when cancellation was already requested or the token can
    // never be cancelled, in which case the callback is not linked.
    bool TryAdd(CancellationCallback& callback) const;

    const std::shared_ptr<CancellationState>& State() const { return state_; }

  private:
    std::shared_ptr<CancellationState> state_;
};

}  // namespace Engine

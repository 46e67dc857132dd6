#pragma once

// Owns a cancellation: the object that starts asynchronous work owns the source, hands its token
// to that work and cancels it when the work must end (at the latest in its own destruction). A
// source can cancel after a delay on one of the delay clocks, and a linked source cancels when any
// of its parents does. Destroying a source does not cancel it: it stops its timer and leaves its
// parents. Move-only. Main thread only, except IsCancellationRequested (any thread).

#include <initializer_list>
#include <memory>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/DelayType.h"

namespace Engine {

class CancellationState;

class CancellationTokenSource {
  public:
    CancellationTokenSource();
    ~CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept;

    // A source that is cancelled when any of the tokens is (at once when one already is).
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const;
    bool IsCancellationRequested() const;

    // Runs the token's callbacks (resuming its awaits with a cancellation) before returning.
    void Cancel();
    // Cancels at the first Update at which delay_seconds have passed on the clock; a later call
    // replaces the earlier delay. Needs a running main-thread scheduler.
    void CancelAfter(double delay_seconds, DelayType type = DelayType::DeltaTime);

  private:
    std::shared_ptr<CancellationState> state_;
};

}  // namespace Engine

#pragma once

// An await that ends once a condition holds: the condition is asked when the await starts (no
// suspension when it already holds) and then at each run of the timing. An exception from the
// condition ends the await with that exception. The condition is stored in the awaiting frame,
// so waiting allocates nothing. Main thread only.

#include <type_traits>
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/PlayerLoopTiming.h"
#include "engine/tasks/SchedulerAwaiter.h"

namespace Engine {

template <typename Predicate>
class WaitUntilAwaiter final : public SchedulerAwaiter {
  public:
    WaitUntilAwaiter(Predicate predicate, CancellationToken token, PlayerLoopTiming timing)
        : SchedulerAwaiter(timing, std::move(token)), predicate_(std::move(predicate)) {}

  private:
    bool IsOverAtStart() override { return static_cast<bool>(predicate_()); }
    bool IsOver() override { return static_cast<bool>(predicate_()); }

    Predicate predicate_;
};

template <typename Predicate>
[[nodiscard]] WaitUntilAwaiter<std::decay_t<Predicate>> WaitUntil(
    Predicate&& predicate,
    CancellationToken token = {},
    PlayerLoopTiming timing = PlayerLoopTiming::Update) {
    return WaitUntilAwaiter<std::decay_t<Predicate>>(std::forward<Predicate>(predicate), std::move(token),
                                                     timing);
}

}  // namespace Engine

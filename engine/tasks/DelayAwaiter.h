#pragma once

// An await of a number of seconds on one of the delay clocks, checked at each run of its timing
// (Update unless told otherwise). It always suspends: a delay of 0 ends at the next run. The
// delay is measured from the moment of the await. Main thread only.

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/PlayerLoopTiming.h"
#include "engine/tasks/SchedulerAwaiter.h"

namespace Engine {

class DelayAwaiter final : public SchedulerAwaiter {
  public:
    DelayAwaiter(double seconds, DelayType type, CancellationToken token, PlayerLoopTiming timing)
        : SchedulerAwaiter(timing, std::move(token)), seconds_(seconds), type_(type) {}

  private:
    bool IsOverAtStart() override;
    bool IsOver() override;

    double seconds_;
    DelayType type_;
    double due_seconds_ = 0.0;
};

// Throws ArgumentOutOfRangeException for a negative or NaN delay.
[[nodiscard]] DelayAwaiter Delay(double seconds,
                                 DelayType type = DelayType::DeltaTime,
                                 CancellationToken token = {},
                                 PlayerLoopTiming timing = PlayerLoopTiming::Update);

}  // namespace Engine

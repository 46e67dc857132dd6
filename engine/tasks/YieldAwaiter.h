#pragma once

// Awaits of the next run of a frame timing. Yield(timing) resumes at the next run of the timing,
// which may be later in the same frame (a Yield(EndOfFrame) from Update resumes this frame);
// NextFrame(timing) resumes at the first run of the timing in a later frame. Both take a token
// and end with OperationCanceledException when it is cancelled. Main thread only.

#include <cstdint>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/PlayerLoopTiming.h"
#include "engine/tasks/SchedulerAwaiter.h"

namespace Engine {

class YieldAwaiter final : public SchedulerAwaiter {
  public:
    // A frame of -1 resumes at the next run of the timing; otherwise at the first run in a later
    // frame than it.
    YieldAwaiter(PlayerLoopTiming timing, CancellationToken token, std::int64_t after_frame)
        : SchedulerAwaiter(timing, std::move(token)), after_frame_(after_frame) {}

  private:
    bool IsOverAtStart() override { return false; }
    bool IsOver() override;

    std::int64_t after_frame_;
};

[[nodiscard]] YieldAwaiter Yield(PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                 CancellationToken token = {});
[[nodiscard]] YieldAwaiter NextFrame(PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                     CancellationToken token = {});

}  // namespace Engine

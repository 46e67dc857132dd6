/*
 * Both factories build the same awaiter and differ only in the frame number that IsOver tests.
 */
#include "engine/tasks/YieldAwaiter.h"

#include "engine/base/Time.h"

namespace Engine {

bool YieldAwaiter::IsOver() {
    // With after_frame_ 10, frame 10 keeps waiting and frame 11 ends it.
    return after_frame_ < 0 || Time::FrameCount() > after_frame_;
}

YieldAwaiter Yield(PlayerLoopTiming timing, CancellationToken token) {
    return YieldAwaiter(timing, std::move(token), -1);
}

YieldAwaiter NextFrame(PlayerLoopTiming timing, CancellationToken token) {
    return YieldAwaiter(timing, std::move(token), Time::FrameCount());
}

}  // namespace Engine

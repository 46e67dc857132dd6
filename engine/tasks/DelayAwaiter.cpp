/*
 * Fixes a due time when the await starts and compares the clock with it later: 0.5 seconds begun
 * at 12.0 is over at 12.5 or after.
 */
#include "engine/tasks/DelayAwaiter.h"

#include "engine/base/Exceptions.h"

namespace Engine {

bool DelayAwaiter::IsOverAtStart() {
    due_seconds_ = DelayClockSeconds(type_) + seconds_;
    return false;
}

bool DelayAwaiter::IsOver() {
    return DelayClockSeconds(type_) >= due_seconds_;
}

DelayAwaiter Delay(double seconds, DelayType type, CancellationToken token, PlayerLoopTiming timing) {
    if (!(seconds >= 0.0))
        throw ArgumentOutOfRangeException("seconds");
    return DelayAwaiter(seconds, type, std::move(token), timing);
}

}  // namespace Engine

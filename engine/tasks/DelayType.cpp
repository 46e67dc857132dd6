/*
 * Maps each delay type to its Time clock.
 */
#include "engine/tasks/DelayType.h"

#include "engine/base/Time.h"

namespace Engine {

double DelayClockSeconds(DelayType type) {
    switch (type) {
        case DelayType::DeltaTime:
            return Time::TimeSeconds();
        case DelayType::UnscaledDeltaTime:
            return Time::UnscaledTime();
        case DelayType::Realtime:
            return Time::RealtimeSinceStartup();
    }
    // Reached only by a value outside the enumerators, which falls back to scaled time.
    return Time::TimeSeconds();
}

}  // namespace Engine

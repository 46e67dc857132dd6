#pragma once

// The uptime clock that touch times are stamped on: whole milliseconds of CLOCK_MONOTONIC, the
// base of a phone's uptime clock (it does not run while the machine sleeps and never steps back).
// Any thread.

#include <chrono>
#include <cstdint>

namespace Halvoric::Input::Engine::Android {

class SystemClock {
  public:
    static std::int64_t UptimeMillis();
    // Stops the clock at a reading until Unfreeze, for a replay whose stamps must agree with the
    // handler's now to the millisecond. Only past stamps are delivered while it stands.
    static void Freeze(std::int64_t uptime_ms);
    static void Unfreeze();
    // The same instant as a point of std::chrono::steady_clock, which is CLOCK_MONOTONIC here too.
    static std::chrono::steady_clock::time_point ToSteady(std::int64_t uptime_ms);
};

}  // namespace Halvoric::Input::Engine::Android

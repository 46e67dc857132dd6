#include "input/proxy/SystemClock.h"

#include <ctime>

namespace Halvoric::Input::Engine::Android {

std::int64_t SystemClock::UptimeMillis() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

std::chrono::steady_clock::time_point SystemClock::ToSteady(std::int64_t uptime_ms) {
    static_assert(std::chrono::steady_clock::is_steady);
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(uptime_ms));
}

}  // namespace Halvoric::Input::Engine::Android

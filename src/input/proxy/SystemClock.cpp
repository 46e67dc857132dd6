#include "input/proxy/SystemClock.h"

#include <atomic>
#include <ctime>
#include <limits>

namespace Halvoric::Input::Engine::Android {

namespace {

constexpr std::int64_t kRunning = std::numeric_limits<std::int64_t>::min();
std::atomic<std::int64_t> frozen_ms{kRunning};

}  // namespace

void SystemClock::Freeze(std::int64_t uptime_ms) {
    frozen_ms.store(uptime_ms);
}

void SystemClock::Unfreeze() {
    frozen_ms.store(kRunning);
}

std::int64_t SystemClock::UptimeMillis() {
    if (const std::int64_t frozen = frozen_ms.load(); frozen != kRunning) {
        return frozen;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

std::chrono::steady_clock::time_point SystemClock::ToSteady(std::int64_t uptime_ms) {
    static_assert(std::chrono::steady_clock::is_steady);
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(uptime_ms));
}

}  // namespace Halvoric::Input::Engine::Android

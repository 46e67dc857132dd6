#include "gameplay/audio/SongClock.h"

#include <algorithm>
#include <cmath>

namespace Lumivane::Gameplay::Audio {

void SongClock::Tick(bool playing, double raw_ms, double now_s) {
    if (!playing) {
        resync_pending_ = true;
        // A raw position kept across a pause would date from before it, and the first estimate after
        // resuming would run ahead by the length of the pause.
        last_raw_ms_ = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (!(raw_ms == last_raw_ms_)) {
        last_raw_ms_ = raw_ms;
        raw_change_time_s_ = now_s;
    }
    double estimate = last_raw_ms_ + (now_s - raw_change_time_s_) * 1000.0;
    if (!resync_pending_) {
        const double dt_ms = (now_s - last_tick_time_s_) * 1000.0;
        const double expected = clock_ms_ + dt_ms;
        if (std::abs(estimate - expected) <= kJumpThresholdMs) {
            estimate = std::max(clock_ms_,
                                expected + (estimate - expected) * (1.0 - std::exp(-dt_ms / kSmoothingMs)));
        }
    }
    clock_ms_ = estimate;
    resync_pending_ = false;
    last_tick_time_s_ = now_s;
}

void SongClock::Seek(double position_ms) {
    last_raw_ms_ = std::numeric_limits<double>::quiet_NaN();
    resync_pending_ = true;
    clock_ms_ = position_ms;
}

}  // namespace Lumivane::Gameplay::Audio

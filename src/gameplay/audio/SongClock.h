#pragma once

// The smoothed song clock: it turns the song sample's coarse position (which moves in steps of the
// audio buffer) into a time in milliseconds that advances smoothly with real time, absorbing small
// discrepancies and jumping on large ones. Not tied to any sample: the audio service feeds it the
// sample's position and the engine's real time once per frame, so tests drive it with made-up clocks.
//
// Main thread only.

#include <limits>

namespace Lumivane::Gameplay::Audio {

class SongClock {
  public:
    // Estimates further apart than this from the running clock replace it at once.
    static constexpr double kJumpThresholdMs = 50.0;
    // Time constant, in ms of real time, with which the clock closes a small gap.
    static constexpr double kSmoothingMs = 100.0;

    // One frame's tick: `raw_ms` is the sample's position, `now_s` real time in seconds. While the
    // sample is not playing the clock keeps its value, and the next tick while playing starts afresh
    // from the raw position.
    void Tick(bool playing, double raw_ms, double now_s);
    // Puts the clock at a position; the next tick takes the raw estimate without smoothing.
    void Seek(double position_ms);
    double ClockMs() const { return clock_ms_; }

  private:
    double clock_ms_ = 0.0;
    double last_raw_ms_ = std::numeric_limits<double>::quiet_NaN();
    double raw_change_time_s_ = 0.0;
    double last_tick_time_s_ = 0.0;
    bool resync_pending_ = true;
};

}  // namespace Lumivane::Gameplay::Audio

#pragma once

// The engine's frame clock: scaled, unscaled and real time, delta times, the frame count, the
// time scale and the frame-rate targets. Game code reads time only from here (or from the song
// and DSP clocks), never from the wall clock. The application loop advances it once per frame
// from one source clock, which tests and --headless replace with a fixed step.
// Read on the main thread; RealtimeSinceStartup may be read from any thread.

#include <cstdint>

namespace Engine {

class Time {
  public:
    // Scaled seconds since start-up, advanced by DeltaTime each frame.
    static double TimeSeconds() { return time_; }
    // Unscaled seconds since start-up, advanced by UnscaledDeltaTime each frame.
    static double UnscaledTime() { return unscaled_time_; }
    // Seconds of the source clock since start-up, read now (not frozen at the frame's start).
    static double RealtimeSinceStartup();
    // Scaled seconds of the current frame.
    static float DeltaTime() { return static_cast<float>(delta_time_); }
    // Unscaled seconds of the current frame.
    static float UnscaledDeltaTime() { return static_cast<float>(unscaled_delta_time_); }
    static std::int64_t FrameCount() { return frame_count_; }

    static float TimeScale() { return time_scale_; }
    // Negative scales are taken as 0.
    static void SetTimeScale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

    // Frames per second the loop aims for; -1 means as fast as the platform allows.
    static int TargetFrameRate() { return target_frame_rate_; }
    static void SetTargetFrameRate(int fps) { target_frame_rate_ = fps; }
    // 0 leaves presentation unsynchronised; 1 waits for every vertical blank.
    static int VSyncCount() { return vsync_count_; }
    static void SetVSyncCount(int count) { vsync_count_ = count < 0 ? 0 : count; }

    // A source of seconds that only moves forward. The default reads the steady clock.
    using SourceClock = double (*)();
    static void SetSourceClock(SourceClock clock);

    // Called by the application loop at the start of each frame with the unscaled step in seconds.
    // Longer steps are cut to MaximumDeltaTime, as a stalled frame must not jump the game ahead.
    static void AdvanceFrame(double unscaled_delta_seconds);
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

    // Restores the start-up state (tests, and each run of the application loop).
    static void Reset();

  private:
    static inline double time_ = 0.0;
    static inline double unscaled_time_ = 0.0;
    static inline double delta_time_ = 0.0;
    static inline double unscaled_delta_time_ = 0.0;
    static inline std::int64_t frame_count_ = 0;
    static inline float time_scale_ = 1.0f;
    static inline int target_frame_rate_ = -1;
    static inline int vsync_count_ = 0;
};

}  // namespace Engine

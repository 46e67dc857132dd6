/*
 * Keeps frame time, which moves forward only in AdvanceFrame, apart from real time, which is the
 * source clock's reading minus an origin taken when the source is set or the clock reset.
 */
#include "engine/base/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace Engine {
namespace {

double SteadySeconds() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::atomic<Time::SourceClock> g_source{&SteadySeconds};
std::atomic<double> g_source_origin{0.0};

}  // namespace

double Time::RealtimeSinceStartup() {
    return g_source.load()() - g_source_origin.load();
}

void Time::SetSourceClock(SourceClock clock) {
    g_source.store(clock != nullptr ? clock : &SteadySeconds);
    // Read after the source is stored, so the origin belongs to the new clock and real time
    // restarts near 0.
    g_source_origin.store(g_source.load()());
}

void Time::AdvanceFrame(double unscaled_delta_seconds) {
    // A step of 0.5 at scale 0.5 is cut to 1/3 and adds 1/6 to scaled time; a negative step adds
    // nothing but still counts as a frame.
    const double step = std::clamp(unscaled_delta_seconds, 0.0, kMaximumDeltaTime);
    unscaled_delta_time_ = step;
    delta_time_ = step * static_cast<double>(time_scale_);
    unscaled_time_ += unscaled_delta_time_;
    time_ += delta_time_;
    ++frame_count_;
}

void Time::Reset() {
    time_ = 0.0;
    unscaled_time_ = 0.0;
    delta_time_ = 0.0;
    unscaled_delta_time_ = 0.0;
    frame_count_ = 0;
    time_scale_ = 1.0f;
    target_frame_rate_ = -1;
    vsync_count_ = 0;
    g_source_origin.store(g_source.load()());
}

}  // namespace Engine

#pragma once

// The clock a delay or a cancel-after timer is measured on: scaled game time (stops while the
// time scale is 0), unscaled frame time, or real time read at each check. Any thread.

namespace Engine {

enum class DelayType { DeltaTime, UnscaledDeltaTime, Realtime };

// Seconds of the chosen clock now (scaled and unscaled time are sampled once per frame).
// Main thread for DeltaTime and UnscaledDeltaTime.
double DelayClockSeconds(DelayType type);

}  // namespace Engine

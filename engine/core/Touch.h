#pragma once

// One finger on the touchscreen as the engine reports it for a frame: its finger index (the lowest
// index free when it went down, kept until it is lifted), where it is in screen pixels (origin
// bottom-left), what happened to it since the previous frame and how far it moved in this frame,
// and when it went down and last changed, in seconds of real time since start-up. Plain value;
// main thread.

#include <cstdint>

#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase {
    // Went down in this frame.
    Began,
    // Moved in this frame.
    Moved,
    // Neither moved nor changed since the previous frame.
    Stationary,
    // Lifted in this frame; gone in the next.
    Ended,
    // Taken away by the system in this frame; gone in the next.
    Canceled,
};

struct Touch {
    int finger_id = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
    double start_time = 0.0;
    double time = 0.0;
    Vector2 delta;
};

}  // namespace Engine

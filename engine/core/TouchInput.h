#pragma once

// The touchscreen as the engine sees it each frame: whether the device has one, and the fingers
// that are down (or were lifted) in this frame with their phases. The window platform reports
// finger events while it polls; the application calls BeginFrame before each poll, which forgets
// lifted fingers and marks the others still until an event says otherwise.
//
// Extended tracking, switched on by whoever needs it, stamps each change with the time the event
// arrived instead of the poll's time, so touches between two frames keep their own times.
// Main thread only; the per-frame calls allocate nothing once ten fingers have been down.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine {

class TouchInput {
  public:
    static bool TouchSupported() { return supported_; }
    static std::span<const Touch> Touches() { return touches_; }
    static bool ExtendedTracking() { return extended_tracking_; }
    static void SetExtendedTracking(bool enabled) { extended_tracking_ = enabled; }

    // The platform: whether a touchscreen exists, and the events of the platform's finger `source`
    // at a position in screen pixels and a time in seconds of real time since start-up. A move or
    // lift of a finger that is not down is ignored.
    static void SetTouchSupported(bool supported) { supported_ = supported; }
    static void FingerDown(std::int64_t source, Vector2 position, double time);
    static void FingerMove(std::int64_t source, Vector2 position, double time);
    static void FingerUp(std::int64_t source, Vector2 position, double time, bool canceled = false);
    // Before each frame's event poll.
    static void BeginFrame();

    // No touchscreen, no finger, tracking off.
    static void ResetForTesting();

  private:
    static int IndexOf(std::int64_t source);

    static inline bool supported_ = false;
    static inline bool extended_tracking_ = false;
    static inline std::vector<Touch> touches_;
    // The platform's finger of each touch, in the same order.
    static inline std::vector<std::int64_t> sources_;
};

}  // namespace Engine

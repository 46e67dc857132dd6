#pragma once

// The mouse and the touchscreen as devices, for code that reads them directly rather than
// through UI events (a parallax that follows the mouse): whether each is there, the mouse's
// position and left button, and the movement of this frame. The window platform reports what it
// sees while it polls; the application clears the movements before each poll, so a movement is
// seen by every update of exactly one frame. Positions and movements are screen pixels, origin
// bottom-left. A device is there from its first event on. Main thread only.

#include "engine/math/Vector2.h"

namespace Engine {

struct MouseDevice {
    Vector2 position;
    Vector2 delta;
    bool left_pressed = false;
};

struct TouchscreenDevice {
    // The primary touch: the first finger down, until it lifts.
    bool primary_pressed = false;
    Vector2 primary_delta;
};

class PointerDevices {
  public:
    // Null when the device has not been seen.
    static const MouseDevice* Mouse() { return mouse_present_ ? &mouse_ : nullptr; }
    static const TouchscreenDevice* Touchscreen() { return touchscreen_present_ ? &touchscreen_ : nullptr; }

    // What the platform reports.
    static void MouseMoved(Vector2 position, Vector2 delta) {
        mouse_present_ = true;
        mouse_.position = position;
        mouse_.delta = mouse_.delta + delta;
    }
    static void MouseButton(Vector2 position, bool left_pressed) {
        mouse_present_ = true;
        mouse_.position = position;
        mouse_.left_pressed = left_pressed;
    }
    static void PrimaryTouch(bool pressed, Vector2 delta) {
        touchscreen_present_ = true;
        touchscreen_.primary_pressed = pressed;
        touchscreen_.primary_delta = touchscreen_.primary_delta + delta;
    }
    // Before each frame's event poll.
    static void BeginFrame() {
        mouse_.delta = {};
        touchscreen_.primary_delta = {};
    }
    // Forgets both devices (tests, and each run of the application loop).
    static void Reset() {
        mouse_present_ = touchscreen_present_ = false;
        mouse_ = {};
        touchscreen_ = {};
    }

  private:
    static inline bool mouse_present_ = false;
    static inline bool touchscreen_present_ = false;
    static inline MouseDevice mouse_;
    static inline TouchscreenDevice touchscreen_;
};

}  // namespace Engine

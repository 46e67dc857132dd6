#pragma once

// The mouse as the engine sees it each frame: whether there is one, where it is in screen pixels
// (origin bottom-left), how far it moved in this frame, and per button whether it is held, went
// down or came up in this frame. The
// window platform reports mouse events while it polls (not the ones it makes up from touches); the
// application calls BeginFrame before each poll, so a press or release is seen by every update of
// exactly one frame. Main thread only.

#include <array>
#include <cstddef>

#include "engine/math/Vector2.h"

namespace Engine {

class MouseInput {
  public:
    static constexpr int kLeft = 0;
    static constexpr int kRight = 1;
    static constexpr int kMiddle = 2;

    static bool Present() { return present_; }
    static Vector2 Position() { return position_; }
    // The movement reported in this frame; the first position ever reported moves nothing.
    static Vector2 Delta() { return delta_; }
    // Buttons outside kLeft to kMiddle are never held, pressed or released.
    static bool GetButton(int button) { return Valid(button) && held_[Slot(button)]; }
    static bool GetButtonDown(int button) { return Valid(button) && down_[Slot(button)]; }
    static bool GetButtonUp(int button) { return Valid(button) && up_[Slot(button)]; }

    // The platform.
    static void SetPresent(bool present) { present_ = present; }
    static void Move(Vector2 position) { MoveTo(position); }
    static void Press(int button, Vector2 position);
    static void Release(int button, Vector2 position);
    // Before each frame's event poll.
    static void BeginFrame() {
        delta_ = {};
        down_.fill(false);
        up_.fill(false);
    }

    // No mouse, nothing held, at the origin.
    static void ResetForTesting();

  private:
    static void MoveTo(Vector2 position);
    static constexpr bool Valid(int button) { return button >= kLeft && button <= kMiddle; }
    static constexpr std::size_t Slot(int button) { return static_cast<std::size_t>(button); }

    static inline bool present_ = false;
    static inline Vector2 position_;
    static inline bool position_known_ = false;
    static inline Vector2 delta_;
    static inline std::array<bool, 3> held_{};
    static inline std::array<bool, 3> down_{};
    static inline std::array<bool, 3> up_{};
};

}  // namespace Engine

/*
 * Turns reported mouse events into position, accumulated movement and button states.
 */
#include "engine/core/MouseInput.h"

namespace Engine {

void MouseInput::MoveTo(Vector2 position) {
    // Moves add up within a frame: from x = 10 to 14 to 11 gives a delta of 1.
    if (position_known_)
        delta_ += position - position_;
    position_ = position;
    position_known_ = true;
}

void MouseInput::Press(int button, Vector2 position) {
    MoveTo(position);
    if (!Valid(button))
        return;
    held_[Slot(button)] = true;
    down_[Slot(button)] = true;
}

void MouseInput::Release(int button, Vector2 position) {
    MoveTo(position);
    if (!Valid(button))
        return;
    // down_ stays set, so a click within one poll still shows as both pressed and released.
    held_[Slot(button)] = false;
    up_[Slot(button)] = true;
}

void MouseInput::ResetForTesting() {
    present_ = false;
    position_ = {};
    position_known_ = false;
    delta_ = {};
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
}

}  // namespace Engine

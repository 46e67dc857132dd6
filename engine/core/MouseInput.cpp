#include "engine/core/MouseInput.h"

namespace Engine {

void MouseInput::Press(int button, Vector2 position) {
    position_ = position;
    if (!Valid(button))
        return;
    held_[Slot(button)] = true;
    down_[Slot(button)] = true;
}

void MouseInput::Release(int button, Vector2 position) {
    position_ = position;
    if (!Valid(button))
        return;
    held_[Slot(button)] = false;
    up_[Slot(button)] = true;
}

void MouseInput::ResetForTesting() {
    present_ = false;
    position_ = {};
    held_.fill(false);
    down_.fill(false);
    up_.fill(false);
}

}  // namespace Engine

#pragma once

// The state of one pointer (the mouse, or one finger) as the event system hands it to handlers:
// where it is and was pressed, how far it moved this event, and the objects it is over, pressed
// and drags. Handlers read it; the event system owns it. Main thread only.

#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"

namespace Engine {

struct PointerEventData {
    // kMouse for the mouse; finger ids otherwise.
    static constexpr int kMouse = -1;

    int pointer_id = kMouse;
    // Screen pixels, origin bottom-left.
    Vector2 position;
    Vector2 press_position;
    Vector2 delta;
    bool pressed = false;
    bool dragging = false;
    bool eligible_for_click = false;
    WeakHandle<GameObject> pointer_enter;
    WeakHandle<GameObject> pointer_press;
    WeakHandle<GameObject> pointer_drag;
    // The top graphic's object under the pointer at this event.
    WeakHandle<GameObject> raycast_target;
};

}  // namespace Engine

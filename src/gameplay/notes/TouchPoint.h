#pragma once

// One pointer as the touch judge sees it in a tick: the lane under it (-1 for none), its id (-1 for
// the mouse), its position in screen pixels from the bottom left and its phase. The touch judge
// computes the lane when it makes the point. A plain value; any thread.

#include "engine/math/Vector2.h"
#include "gameplay/notes/InputPhase.h"

namespace Lumivane::Gameplay::Notes {

struct TouchPoint {
    int lane = -1;
    int id = 0;
    Engine::Vector2 position;
    InputPhase phase = InputPhase::Down;

    friend bool operator==(const TouchPoint&, const TouchPoint&) = default;
};

}  // namespace Lumivane::Gameplay::Notes

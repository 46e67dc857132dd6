#pragma once

// One pointer frame as the touch collector received it: the pointer's id, its phase and its
// frame. For a lift the frame is the pointer's last one, so the lift is placed where the finger
// was. A plain value; any thread.

#include <string>

#include "gameplay/notes/InputPhase.h"
#include "input/core/InputFrame.h"

namespace Lumivane::Gameplay::Judgement {

struct TouchSample {
    int id = 0;
    Notes::InputPhase phase = Notes::InputPhase::Down;
    Halvoric::Input::InputFrame frame;

    // "[id] frame".
    std::string ToString() const { return "[" + std::to_string(id) + "] " + frame.ToString(); }
};

}  // namespace Lumivane::Gameplay::Judgement

/*
 * Appends at most one mouse point per call, after the base handler has collected its own points,
 * with its lane found through Camera().
 */
#include "gameplay/judgement/TouchMouseJudgeHandler.h"

#include "engine/core/MouseInput.h"

namespace Lumivane::Gameplay::Judgement {

void TouchMouseJudgeHandler::Collect() {
    TouchJudgeHandler::Collect();
    if (!IsActive() || !Engine::MouseInput::Present()) {
        return;
    }
    using Engine::MouseInput;
    InputPhase phase;
    // A press and release seen in the same frame yield Down and no Up.
    if (MouseInput::GetButtonDown(MouseInput::kLeft)) {
        phase = InputPhase::Down;
    } else if (MouseInput::GetButtonUp(MouseInput::kLeft)) {
        phase = InputPhase::Up;
    } else if (MouseInput::GetButton(MouseInput::kLeft)) {
        phase = InputPhase::Update;
    } else {
        return;
    }
    AddPoint(TouchProjection::PointAt(Camera(), kMousePointerId, MouseInput::Position(), phase));
}

}  // namespace Lumivane::Gameplay::Judgement

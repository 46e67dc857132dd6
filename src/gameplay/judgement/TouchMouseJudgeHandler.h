#pragma once

// The touch judge with one more pointer: the mouse (id -1), for playing with a mouse where the
// platform's touches do not carry it. Each tick, after the touches, the mouse adds a point at its
// position while its left button does something: Down in the frame it was pressed, else Up in the
// frame it was released, else Update while it is held. The mouse has no input delay, so its taps
// are judged at the tick's time. Main thread only.

#include "engine/math/Vector2.h"
#include "gameplay/judgement/TouchJudgeHandler.h"

namespace Lumivane::Gameplay::Judgement {

class TouchMouseJudgeHandler final : public TouchJudgeHandler {
  public:
    static constexpr int kMousePointerId = -1;

    explicit TouchMouseJudgeHandler(Engine::Vector2 screen_pixels) : TouchJudgeHandler(screen_pixels) {}

    void Collect() override;
};

}  // namespace Lumivane::Gameplay::Judgement

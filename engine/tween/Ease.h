#pragma once

// The easing curves of the engine's tweens: how a tween's progress (0 at its start, 1 at its end)
// maps to the share of the way from its start value to its end value. Back curves leave [0, 1]
// on purpose (overshoot). Pure functions; any thread.

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InBack,
    OutBack,
};

// The eased value of progress t in [0, 1]; 0 and 1 map exactly to 0 and 1.
float EaseValue(Ease ease, float t);

}  // namespace Engine

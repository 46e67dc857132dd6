#pragma once

// How a slide segment eases its x or width from one node to the next. Chart texts write the
// values as the letters s, b, i and o. The names and values are the chart format's and stay as
// charts write them, although they run opposite to the tween curves' names: SineIn is
// sin(t·π/2), the curve Easing::SineOut and Engine::Ease::OutSine compute, and SineOut is
// 1 - cos(t·π/2) (see CurveMath::Eased). Plain value; any thread.

namespace Lumivane::Gameplay::Runtime {

enum class EasingType : int {
    Straight = 0,
    Bezier = 1,
    SineIn = 2,
    SineOut = 3,
};

}  // namespace Lumivane::Gameplay::Runtime

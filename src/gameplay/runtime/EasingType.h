#pragma once

// How a slide segment eases its x or width from one node to the next. Chart texts write the
// values as the letters s, b, i and o. Plain value; any thread.

namespace Lumivane::Gameplay::Runtime {

enum class EasingType : int {
    Straight = 0,
    Bezier = 1,
    SineIn = 2,
    SineOut = 3,
};

}  // namespace Lumivane::Gameplay::Runtime

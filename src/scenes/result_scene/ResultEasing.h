#pragma once

// The result intro's easing: e(p) = 1 - (1 - p)^4 of p clamped to 0..1. Any thread.

#include <algorithm>

namespace Lumivane::Scenes::GameFlow {

struct ResultEasing {
    static float Clamp01(float p) { return std::clamp(p, 0.0f, 1.0f); }
    static float Ease(float p) {
        const float q = 1.0f - Clamp01(p);
        return 1.0f - q * q * q * q;
    }
};

}  // namespace Lumivane::Scenes::GameFlow

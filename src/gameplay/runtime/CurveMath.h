#pragma once

// Interpolation of slide geometry by EasingType: a scalar between two values at a progress t, and
// the number of polyline pieces a curve needs. Pure functions; any thread.

#include "engine/math/Vector3.h"
#include "gameplay/runtime/EasingType.h"

namespace Lumivane::Gameplay::Runtime {

class CurveMath {
  public:
    // The value between a and b at progress t. Bezier does not clamp t (its inner control points sit
    // on the end points); the other curves clamp it to [0, 1]. An unknown easing throws
    // ArgumentOutOfRangeException for "easing".
    static double Eased(EasingType easing, double t, double a, double b);
    // x eased as above; y and z linear with t clamped.
    static Engine::Vector3 EasedPoint(EasingType easing, float t, Engine::Vector3 a, Engine::Vector3 b);
    // Pieces of at most `step` along the largest axis difference between a and b.
    static int SegmentCount(Engine::Vector3 a, Engine::Vector3 b, float step);
};

}  // namespace Lumivane::Gameplay::Runtime

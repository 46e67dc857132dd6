/*
 * Evaluates slide curves and sizes their polylines. EasedPoint bends only x through Eased.
 */
#include "gameplay/runtime/CurveMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Runtime {

double CurveMath::Eased(EasingType easing, double t, double a, double b) {
    const double c = std::clamp(t, 0.0, 1.0);
    switch (easing) {
        case EasingType::Straight:
            return a + (b - a) * c;
        // With both inner control points on the ends, this reduces to a smoothstep: t = 0.25 lands
        // 0.156 of the way from a to b.
        case EasingType::Bezier: {
            const double u = 1.0 - t;
            return u * u * u * a + 3.0 * u * u * t * a + 3.0 * u * t * t * b + t * t * t * b;
        }
        case EasingType::SineIn:
            return a + (b - a) * std::clamp(std::sin(t * std::numbers::pi / 2.0), 0.0, 1.0);
        case EasingType::SineOut:
            return a + (b - a) * std::clamp(1.0 - std::cos(t * std::numbers::pi / 2.0), 0.0, 1.0);
    }
    throw Engine::ArgumentOutOfRangeException("easing");
}

Engine::Vector3 CurveMath::EasedPoint(EasingType easing, float t, Engine::Vector3 a, Engine::Vector3 b) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    // Eased gets the raw t, so a Bezier x does not stop at the end point as y and z do.
    return {static_cast<float>(Eased(easing, t, a.x, b.x)), a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}

int CurveMath::SegmentCount(Engine::Vector3 a, Engine::Vector3 b, float step) {
    const float largest = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), std::fabs(b.z - a.z)});
    // Differences of 0.2, 1.05 and 0 with step 0.25 give 4.2, hence 5 pieces; equal points give 0.
    // A zero step yields infinity or NaN, which both fail the comparison below and return the
    // maximum.
    const double count = std::ceil(static_cast<double>(largest) / step);
    // Huge or undefined spans saturate instead of overflowing the conversion.
    return count < static_cast<double>(std::numeric_limits<int>::max()) ? static_cast<int>(count)
                                                                        : std::numeric_limits<int>::max();
}

}  // namespace Lumivane::Gameplay::Runtime

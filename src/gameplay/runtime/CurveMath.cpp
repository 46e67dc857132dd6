#include "gameplay/runtime/CurveMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Runtime {

double CurveMath::Eased(EasingType easing, double t, double a, double b) {
    const double c = std::clamp(t, 0.0, 1.0);
    switch (easing) {
        case EasingType::Straight:
            return a + (b - a) * c;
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

}  // namespace Lumivane::Gameplay::Runtime

/*
 * Evaluates sine and exponential tween curves, pinning each exponential one at the end its formula
 * misses.
 */
#include "gameplay/runtime/Easing.h"

#include <cmath>
#include <numbers>

namespace Lumivane::Gameplay::Runtime {

float Easing::SineIn(float t) {
    return 1.0f - std::sin((1.0f - t) * std::numbers::pi_v<float> / 2.0f);
}

float Easing::SineOut(float t) {
    return std::sin(t * std::numbers::pi_v<float> / 2.0f);
}

float Easing::ExpoOut(float t) {
    // At t = 1 the formula alone would stop near 0.999.
    return t < 1.0f ? 1.0f - std::pow(2.0f, -10.0f * t) : 1.0f;
}

float Easing::ExpoIn(float t) {
    return t > 0.0f ? std::pow(2.0f, 10.0f * (t - 1.0f)) : 0.0f;
}

}  // namespace Lumivane::Gameplay::Runtime

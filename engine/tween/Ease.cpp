/*
 * Evaluates a closed-form curve for the chosen ease, after pinning progress at or beyond either
 * end to exactly 0 or 1.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/base/Mathf.h"

namespace Engine {
namespace {

// How far the back curves overshoot: about 10 %.
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

float EaseValue(Ease ease, float t) {
    // The exponential curves need these early returns to hit their ends: at 0 InExpo's formula
    // gives 2^-10, about 0.001, and at 1 OutExpo's gives about 0.999.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        // Two half-size parabolas meet at 0.5: progress 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * Mathf::kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * Mathf::kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(t * Mathf::kPi));
        case Ease::InExpo:
            return std::exp2(10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        // Dips below zero before rising: at 0.5 it is about -0.088. OutBack mirrors it and gives
        // about 1.088 there.
        case Ease::InBack:
            return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return t;
}

}  // namespace Engine

/*
 * Maps health to two effect strengths, each piecewise linear with a bend at half health.
 */
#include "gameplay/runtime/GameplayConstants.h"

namespace Lumivane::Gameplay::Runtime {

float GameplayConstants::BloodLevel(float health) {
    if (health < 0.0f) {
        return 10.0f;
    }
    if (health > 1.0f) {
        return 0.0f;
    }
    if (health >= 0.5f) {
        return (1.0f - health) * 2.0f;
    }
    // Meets the upper branch at 1 and reaches 10 at zero health; 0.25 gives 5.5.
    return (0.5f - health) * 18.0f + 1.0f;
}

float GameplayConstants::AberrationLevel(float health) {
    if (health < 0.0f) {
        return 1.0f;
    }
    if (health > 1.0f || health >= 0.5f) {
        return 0.0f;
    }
    return (0.5f - health) * 2.0f;
}

}  // namespace Lumivane::Gameplay::Runtime

#pragma once

// Fixed colours of the play screen and the health curves of the sky and the chromatic aberration.
// Pure values and functions; any thread.

#include "engine/math/Color.h"

namespace Lumivane::Gameplay::Runtime {

class GameplayConstants {
  public:
    // NOLINTBEGIN(readability-identifier-naming): the colours' given names, which the renderers share.
    // Sync-line colours.
    static constexpr Engine::Color CyanColor{0.488f, 0.845f, 0.952f, 1.0f};
    static constexpr Engine::Color GoldColor{0.969f, 0.724f, 0.232f, 1.0f};
    // Bar-line base colours: 24, 24, 29 of 255 and 49 of 255.
    static constexpr Engine::Color BeatLineBaseColor{0.0941176f, 0.0941176f, 0.1137255f, 1.0f};
    static constexpr Engine::Color FlatBeatLineBaseColor{0.1921569f, 0.1921569f, 0.1921569f, 1.0f};
    // Slide nodes.
    static constexpr Engine::Color HalfGrey{0.5f, 0.5f, 0.5f, 0.5f};
    // NOLINTEND(readability-identifier-naming)

    // Sky blood level for health h in [0, 1]: 0 at full health, rising steeply below half.
    static float BloodLevel(float health);
    // Chromatic aberration for health h: 0 from half health up, 1 below 0.
    static float AberrationLevel(float health);
};

}  // namespace Lumivane::Gameplay::Runtime

#pragma once

// The glow preset of each chart difficulty, used wherever a difficulty name is shown (loading
// card, play HUD, result screen). Pure functions; any thread.

#include "gameplay/fonts/TextEffect.h"
#include "utilities/level_metadata/LevelDifficulty.h"

namespace Lumivane::GlobalManager {

class DifficultyTextEffects {
  public:
    // The difficulty's glow colour at alpha 1 with offset 0.02, inner 0.7, outer 1 and power
    // 0.25; Null and values outside the enum give the empty effect.
    static Fonts::TextEffect ForDifficulty(
        Utilities::Json::Entity::LevelMetadata::LevelDifficulty difficulty);
};

}  // namespace Lumivane::GlobalManager

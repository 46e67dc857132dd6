#pragma once

// One playable chart of a level: its difficulty, chart location, the number shown and the
// rating constant. Plain data; any thread.

#include <optional>
#include <string>

#include "utilities/level_metadata/InfoOverride.h"
#include "utilities/level_metadata/LevelDifficulty.h"

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {

struct DifficultyItem {
    LevelMetadata::LevelDifficulty LevelDifficulty = LevelMetadata::LevelDifficulty::Null;
    std::optional<LevelMetadata::InfoOverride> InfoOverride;
    std::string ChartPath;  // Location in the "Charts" package.
    std::string DisplayedDifficulty;
    float ChartConstant = 0.0f;
};

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

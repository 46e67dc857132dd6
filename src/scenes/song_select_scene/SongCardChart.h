#pragma once

// One chart of a song in song select, with the player's best record of it (zero or empty without
// one). Plain data; any thread.

#include <cstdint>
#include <optional>
#include <string>

#include "scenes/song_select_scene/SongCardOverride.h"
#include "utilities/level_metadata/LevelDifficulty.h"

namespace Lumivane::Scenes::SongSelectScene {

struct SongCardChart {
    Utilities::Json::Entity::LevelMetadata::LevelDifficulty Difficulty =
        Utilities::Json::Entity::LevelMetadata::LevelDifficulty::Null;
    std::string ChartPath;
    std::string DisplayedDifficulty;
    float ChartConstant = 0.0f;
    std::optional<SongCardOverride> Override;
    std::int32_t BestScore = 0;
    float BestAccuracy = 0.0f;  // 0..1
    bool HasRecord = false;
    std::int32_t BestClearStatus = 0;
    std::optional<std::string> LastPlayedTime;
};

}  // namespace Lumivane::Scenes::SongSelectScene

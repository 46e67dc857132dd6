#pragma once

// lumivane-play --save: stores a finished play the way the game does at the end of a song. It opens
// the database and loads the settings as start-up does, saves the play through the song records,
// recomputes the player rating, and describes the outcome as JSON fields (saved best record,
// rating, its change, the score's rank and the database file). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "utilities/level_metadata/LevelDifficulty.h"

namespace Lumivane::App {

class PlaySaver {
  public:
    struct Options {
        std::int32_t song_id = 0;
        Utilities::Json::Entity::LevelMetadata::LevelDifficulty difficulty{};
        float chart_constant = 0.0f;
        std::optional<std::string> data_dir;
        std::optional<std::string> device_id;
    };

    // Saves score and accuracy with the result status (Failed 0 .. AllPrecise 3) and appends the
    // fields to result. Database failures propagate as exceptions; the database is closed either way.
    static void Save(const Options& options,
                     std::int32_t score,
                     float accuracy,
                     std::int32_t clear_status,
                     nlohmann::ordered_json& result);
};

}  // namespace Lumivane::App

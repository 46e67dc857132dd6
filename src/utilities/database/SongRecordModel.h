#pragma once

// The best record of one chart (song and difficulty): a row of the table "song_played_data".
// A plain value; any thread.

#include <cstdint>
#include <string>

namespace Lumivane::Utilities::Database::DatabaseModel {

struct SongRecordModel {
    std::int32_t SongId = 0;
    std::int32_t DifficultyId = 0;
    std::int32_t BestScore = 0;
    float BestAccuracy = 0.0f;         // 0..1
    float BestRating = 0.0f;           // Rating of BestScore at the chart's current constant.
    std::string LastPlayedTime;        // UTC of the last save.
    std::int32_t BestClearStatus = 0;  // Highest result status reached (Failed 0 .. AllPrecise 3).

    friend bool operator==(const SongRecordModel&, const SongRecordModel&) = default;
};

}  // namespace Lumivane::Utilities::Database::DatabaseModel

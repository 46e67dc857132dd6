#pragma once

// One finished play: a row of the table "recent_play_data". A plain value; any thread.

#include <cstdint>
#include <string>

namespace Lumivane::Utilities::Database::DatabaseModel {

struct PlayRecordModel {
    std::int64_t Id = 0;  // Assigned by the database on insert.
    std::int32_t SongId = 0;
    std::int32_t DifficultyId = 0;
    std::int32_t Score = 0;
    float Accuracy = 0.0f;  // 0..1
    float Rating = 0.0f;
    std::string PlayedTime;  // UTC, ISO 8601 with seven fraction digits and "Z".

    friend bool operator==(const PlayRecordModel&, const PlayRecordModel&) = default;
};

}  // namespace Lumivane::Utilities::Database::DatabaseModel

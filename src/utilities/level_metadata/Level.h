#pragma once

// One song of the catalogue with its difficulties. Texts absent from the metadata are empty,
// lists absent from it are none. Plain data; any thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "utilities/level_metadata/DifficultyItem.h"
#include "utilities/level_metadata/LevelStatus.h"

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {

struct Level {
    std::int32_t Id = 0;  // The song id the database and settings use.
    std::string Title;
    std::string Artist;
    std::string Illustrator;
    std::string ChartDesigner;
    std::string Length;  // Shown as it is.
    std::string Bpm;     // Shown as it is.
    std::string CoverPath;
    std::string ThumbnailCoverPath;
    std::string AudioPath;
    std::string ReleaseDate;
    std::optional<float> PreviewStart;  // Seconds.
    std::optional<float> PreviewEnd;    // Seconds.
    std::optional<std::vector<std::string>> Tags;
    LevelStatus Status = LevelStatus::Locked;
    std::optional<std::vector<DifficultyItem>> Difficulties;
};

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

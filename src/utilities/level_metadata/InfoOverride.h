#pragma once

// One difficulty's replacements of its level's fields: every field that is present replaces the
// level's for that difficulty. Plain data; any thread.

#include <optional>
#include <string>

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {

struct InfoOverride {
    std::optional<std::string> Title;
    std::optional<std::string> Illustrator;
    std::optional<std::string> Length;
    std::optional<std::string> Artist;
    std::optional<std::string> Bpm;
    std::optional<std::string> CoverPath;
    std::optional<std::string> ThumbnailCoverPath;
    std::optional<std::string> AudioPath;
    std::optional<std::string> ReleaseDate;
    std::optional<float> PreviewStart;  // Seconds.
    std::optional<float> PreviewEnd;    // Seconds.
    std::optional<std::string> ChartDesigner;
};

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

#pragma once

// The parsed "Metadata_tutorial" asset: the tutorial's song, chart, cover and its timed messages
// and markers. Plain data; any thread.

#include <optional>
#include <string>
#include <vector>

#include "utilities/level_metadata/LevelDifficulty.h"
#include "utilities/tutorial_metadata/TutorialMarkerItem.h"
#include "utilities/tutorial_metadata/TutorialMessageItem.h"

namespace Lumivane::Utilities::Json::Entity::TutorialMetadata {

struct TutorialMetadataRoot {
    std::string Title;
    std::string Artist;
    std::string ChartDesigner;
    LevelMetadata::LevelDifficulty LevelDifficulty = LevelMetadata::LevelDifficulty::Null;
    std::string DisplayedDifficulty;
    std::string ChartPath;
    std::string AudioPath;
    std::string CoverPath;
    std::optional<std::vector<TutorialMessageItem>> Messages;
    std::optional<std::vector<TutorialMarkerItem>> Markers;
};

}  // namespace Lumivane::Utilities::Json::Entity::TutorialMetadata

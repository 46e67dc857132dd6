#pragma once

// The parsed "Metadata_level" asset: every level of the catalogue in file order. Plain data;
// any thread.

#include <optional>
#include <vector>

#include "utilities/level_metadata/Level.h"

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {

struct MetadataRoot {
    std::optional<std::vector<Level>> Levels;
};

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

#pragma once

// Reads the level metadata JSON into a MetadataRoot: keys without regard to letter case, enums by
// member name or declared value, no nulls in lists. Two levels with one id, or two difficulties
// of one level with the same difficulty, are an error naming both places. Pure; any thread.

#include <optional>
#include <string_view>

#include "utilities/level_metadata/MetadataRoot.h"

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {

class LevelMetadataReader {
  public:
    // None for the JSON text "null"; throws JsonReaderException (naming asset and field path)
    // for anything that cannot be read.
    static std::optional<MetadataRoot> Read(std::string_view text, std::string_view asset);
};

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

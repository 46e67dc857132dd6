#pragma once

// The parsed "Metadata_character" asset: the characters in file order. Plain data; any thread.

#include <optional>
#include <vector>

#include "utilities/character_metadata/Character.h"

namespace Lumivane::Utilities::Json::Entity::CharacterMetadata {

struct CharacterMetadataRoot {
    std::optional<std::vector<Character>> Characters;
};

}  // namespace Lumivane::Utilities::Json::Entity::CharacterMetadata

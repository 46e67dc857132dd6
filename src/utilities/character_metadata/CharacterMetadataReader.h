#pragma once

// Reads the character metadata JSON into a CharacterMetadataRoot, with the rules of the level
// metadata; two characters with one id are an error naming both places. Pure; any thread.

#include <optional>
#include <string_view>

#include "utilities/character_metadata/CharacterMetadataRoot.h"

namespace Lumivane::Utilities::Json::Entity::CharacterMetadata {

class CharacterMetadataReader {
  public:
    // None for the JSON text "null"; throws JsonReaderException otherwise when unreadable.
    static std::optional<CharacterMetadataRoot> Read(std::string_view text, std::string_view asset);
};

}  // namespace Lumivane::Utilities::Json::Entity::CharacterMetadata

#pragma once

// Reads the tutorial metadata JSON into a TutorialMetadataRoot, with the rules of the level
// metadata. Pure; any thread.

#include <optional>
#include <string_view>

#include "utilities/tutorial_metadata/TutorialMetadataRoot.h"

namespace Lumivane::Utilities::Json::Entity::TutorialMetadata {

class TutorialMetadataReader {
  public:
    // None for the JSON text "null"; throws JsonReaderException otherwise when unreadable.
    static std::optional<TutorialMetadataRoot> Read(std::string_view text, std::string_view asset);
};

}  // namespace Lumivane::Utilities::Json::Entity::TutorialMetadata

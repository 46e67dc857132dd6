#pragma once

// One character of the main screen: its id (kept in the SelectedCharacter setting), name,
// description and the location of its full-figure portrait. Plain data; any thread.

#include <cstdint>
#include <string>

namespace Lumivane::Utilities::Json::Entity::CharacterMetadata {

struct Character {
    std::int32_t Id = 0;
    std::string Name;
    std::string Description;
    std::string TachiePath;  // Location of the portrait sprite in the main package.
};

}  // namespace Lumivane::Utilities::Json::Entity::CharacterMetadata

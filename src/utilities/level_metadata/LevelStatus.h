#pragma once

// Whether a level can be played: the level metadata's "status". Any thread.

#include <array>
#include <string_view>

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {

enum class LevelStatus {
    Locked = 0,
    Unlocked = 1,
    Free2Play = 2,
};

inline constexpr std::array<std::string_view, 3> kLevelStatusNames = {"Locked", "Unlocked", "Free2Play"};

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

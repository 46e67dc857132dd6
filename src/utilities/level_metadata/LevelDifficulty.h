#pragma once

// The difficulty of a chart, as the level metadata names it and the database stores it (by
// value). A plain enum with its member names; any thread.

#include <array>
#include <optional>
#include <string_view>

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {

enum class LevelDifficulty {
    Null = 0,
    Illusion = 1,
    Reality = 2,
    Veritas = 3,
    Insane = 4,
};

// Every member, for lookups by position.
constexpr std::array<LevelDifficulty, 5> DeclaredValues(LevelDifficulty) {
    using enum LevelDifficulty;
    return {Null, Illusion, Reality, Veritas, Insane};
}

inline constexpr std::array<std::string_view, 5> kLevelDifficultyNames = {"Null", "Illusion", "Reality",
                                                                          "Veritas", "Insane"};

// The member with exactly this name; none for any other text.
constexpr std::optional<LevelDifficulty> LevelDifficultyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kLevelDifficultyNames.size(); ++i) {
        if (kLevelDifficultyNames[i] == name)
            return static_cast<LevelDifficulty>(i);
    }
    return std::nullopt;
}

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

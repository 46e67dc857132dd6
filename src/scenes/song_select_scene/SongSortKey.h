#pragma once

// The keys song select sorts its list by, stored in the settings by name. A plain enum with its
// member names; any thread.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Lumivane::Scenes::SongSelectScene {

enum class SongSortKey : std::int32_t {
    Rank = 0,
    Title = 1,
    Difficulty = 2,
    Bpm = 3,
    Duration = 4,
    Composer = 5,
};

inline constexpr std::array<std::string_view, 6> kSongSortKeyNames = {"Rank", "Title",    "Difficulty",
                                                                      "Bpm",  "Duration", "Composer"};

// The member's name; empty for a value outside the enum.
constexpr std::string_view SongSortKeyName(SongSortKey key) {
    const auto index = static_cast<std::int32_t>(key);
    return index >= 0 && index < static_cast<std::int32_t>(kSongSortKeyNames.size())
               ? kSongSortKeyNames[index]
               : std::string_view{};
}

// The member with exactly this name; none for any other text.
constexpr std::optional<SongSortKey> SongSortKeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < kSongSortKeyNames.size(); ++i) {
        if (kSongSortKeyNames[i] == name)
            return static_cast<SongSortKey>(i);
    }
    return std::nullopt;
}

}  // namespace Lumivane::Scenes::SongSelectScene

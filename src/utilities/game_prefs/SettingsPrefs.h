#pragma once

// The game's configuration keys: every setting and remembered piece of state is one text row of
// the settings table, stored under the key's member name. Also the seeded default of each key,
// in the order the database inserts them. Constant data; any thread.

#include <array>
#include <optional>
#include <string_view>

namespace Lumivane::Utilities::GamePrefs {

enum class SettingsPrefs {
    NoteSpeed = 0,
    Offset = 1,
    MusicVolume = 2,
    BGMVolume = 3,
    EffectVolume = 4,
    SEVolume = 5,
    NoteFx = 6,
    UserName = 7,
    Language = 8,
    FrameRate = 9,
    GraphicQuality = 10,
    DebugOverlay = 11,
    LastSelectedDifficulty = 12,
    LastSelectedSong = 13,
    SongSort = 14,
    SongSortDescending = 15,
    SelectedCharacter = 16,
    CharacterHidden = 17,
    AccessToken = 18,
    AccessTokenExpiresAt = 19,
    SyncLine = 20,
    TutorialSettled = 21,
};

inline constexpr std::size_t kSettingsPrefsCount = 22;

// Every member in declaration order.
const std::array<SettingsPrefs, kSettingsPrefsCount>& AllSettingsPrefs();

// The member's name, the text stored in the "key" column.
std::string_view SettingsPrefsName(SettingsPrefs key);

// The member whose name is exactly the text (case-sensitive); none for any other text.
std::optional<SettingsPrefs> SettingsPrefsFromName(std::string_view name);

struct SettingsDefault {
    SettingsPrefs key;
    std::string_view text;
};

// The default row of every key, in the order a fresh database receives them.
const std::array<SettingsDefault, kSettingsPrefsCount>& SettingsDefaults();

}  // namespace Lumivane::Utilities::GamePrefs

/*
 * Holds the constant tables behind the settings keys and the lookups over them. Names and keys are
 * listed in enum order, so an enum value doubles as an index into them. The defaults follow their
 * own insertion order and have to be matched by their key field.
 */
#include "utilities/game_prefs/SettingsPrefs.h"

namespace Lumivane::Utilities::GamePrefs {
namespace {

using enum SettingsPrefs;

// Entry i must be the name of the member with value i, since both lookups convert between index
// and member by a cast. A forgotten entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, kSettingsPrefsCount> kNames = {
    "NoteSpeed",
    "Offset",
    "MusicVolume",
    "BGMVolume",
    "EffectVolume",
    "SEVolume",
    "NoteFx",
    "UserName",
    "Language",
    "FrameRate",
    "GraphicQuality",
    "DebugOverlay",
    "LastSelectedDifficulty",
    "LastSelectedSong",
    "SongSort",
    "SongSortDescending",
    "SelectedCharacter",
    "CharacterHidden",
    "AccessToken",
    "AccessTokenExpiresAt",
    "SyncLine",
    "TutorialSettled",
};

constexpr std::array<SettingsPrefs, kSettingsPrefsCount> kAll = {
    NoteSpeed,
    Offset,
    MusicVolume,
    BGMVolume,
    EffectVolume,
    SEVolume,
    NoteFx,
    UserName,
    Language,
    FrameRate,
    GraphicQuality,
    DebugOverlay,
    LastSelectedDifficulty,
    LastSelectedSong,
    SongSort,
    SongSortDescending,
    SelectedCharacter,
    CharacterHidden,
    AccessToken,
    AccessTokenExpiresAt,
    SyncLine,
    TutorialSettled,
};

// Not indexable by enum value: entry 0 is Offset, while the member with value 0 is NoteSpeed.
constexpr std::array<SettingsDefault, kSettingsPrefsCount> kDefaults = {{
    {Offset, "0"},
    {EffectVolume, "70"},
    {SEVolume, "100"},
    {MusicVolume, "100"},
    {BGMVolume, "100"},
    {NoteSpeed, "1"},
    {UserName, "Guest"},
    {Language, ""},
    {FrameRate, "Unlimited"},
    {GraphicQuality, "High"},
    {DebugOverlay, "0"},
    {SyncLine, "1"},
    {NoteFx, "1"},
    {LastSelectedDifficulty, "0"},
    {LastSelectedSong, "-1"},
    {SongSort, "Difficulty"},
    {SongSortDescending, "0"},
    {SelectedCharacter, "-1"},
    {CharacterHidden, "0"},
    {AccessToken, ""},
    {AccessTokenExpiresAt, ""},
    {TutorialSettled, "0"},
}};

}  // namespace

const std::array<SettingsPrefs, kSettingsPrefsCount>& AllSettingsPrefs() {
    return kAll;
}

// A value outside the enum gives an empty view; a negative one becomes a huge index in the cast
// and fails the same test.
std::string_view SettingsPrefsName(SettingsPrefs key) {
    const auto index = static_cast<std::size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view();
}

std::optional<SettingsPrefs> SettingsPrefsFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<SettingsPrefs>(i);
    }
    return std::nullopt;
}

const std::array<SettingsDefault, kSettingsPrefsCount>& SettingsDefaults() {
    return kDefaults;
}

}  // namespace Lumivane::Utilities::GamePrefs

/*
 * Turns the metadata text into nested structs from the outside in and checks for repeats on the
 * way. Read parses the text and walks the levels with ReadLevel, which hands its chart entries to
 * ReadDifficulty, which in turn hands an override block to ReadInfoOverride. ReadLevel compares
 * the difficulties inside one level, while Read compares ids across levels once the whole list is
 * built. A repeated difficulty in the last level is therefore reported before a repeated id in the
 * first two. No state is kept between calls.
 */
#include "utilities/level_metadata/LevelMetadataReader.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "utilities/json/JsonObjectReader.h"

namespace Lumivane::Utilities::Json::Entity::LevelMetadata {
namespace {

// Uses the optional getters throughout, unlike ReadLevel for the same keys, so an override may
// give just the fields that differ for one difficulty.
InfoOverride ReadInfoOverride(const JsonObjectReader& reader) {
    InfoOverride info;
    info.Title = reader.OptionalText("title");
    info.Illustrator = reader.OptionalText("illustrator");
    info.Length = reader.OptionalText("length");
    info.Artist = reader.OptionalText("artist");
    info.Bpm = reader.OptionalText("bpm");
    info.CoverPath = reader.OptionalText("cover_path");
    info.ThumbnailCoverPath = reader.OptionalText("thumbnail_cover_path");
    info.AudioPath = reader.OptionalText("audio_path");
    info.ReleaseDate = reader.OptionalText("release_date");
    info.PreviewStart = reader.OptionalFloat("preview_start");
    info.PreviewEnd = reader.OptionalFloat("preview_end");
    info.ChartDesigner = reader.OptionalText("chart_designer");
    return info;
}

DifficultyItem ReadDifficulty(const JsonObjectReader& reader) {
    DifficultyItem item;
    // The cast relies on the name table standing in the order of the enum's values: "Insane" is at
    // position 4 and has the value 4. A new member must go into both at the same place.
    item.LevelDifficulty = static_cast<LevelDifficulty>(
        reader.EnumByName("level_difficulty", "LevelDifficulty", kLevelDifficultyNames));
    item.InfoOverride = reader.Object<InfoOverride>("info_override", ReadInfoOverride);
    item.ChartPath = reader.Text("chart_path");
    item.DisplayedDifficulty = reader.Text("displayed_difficulty");
    item.ChartConstant = reader.Float("chart_constant");
    return item;
}

Level ReadLevel(const JsonObjectReader& reader) {
    Level level;
    level.Id = reader.Int32("id");
    level.Title = reader.Text("title");
    level.Artist = reader.Text("artist");
    level.Illustrator = reader.Text("illustrator");
    level.ChartDesigner = reader.Text("chart_designer");
    level.Length = reader.Text("length");
    level.Bpm = reader.Text("bpm");
    level.CoverPath = reader.Text("cover_path");
    level.ThumbnailCoverPath = reader.Text("thumbnail_cover_path");
    level.AudioPath = reader.Text("audio_path");
    level.ReleaseDate = reader.Text("release_date");
    level.PreviewStart = reader.OptionalFloat("preview_start");
    level.PreviewEnd = reader.OptionalFloat("preview_end");
    level.Tags = reader.TextList("tags");
    level.Status = static_cast<LevelStatus>(reader.EnumByName("status", "LevelStatus", kLevelStatusNames));
    level.Difficulties = reader.ObjectList<DifficultyItem>("difficulties", ReadDifficulty);
    // One chart per difficulty: the database keys a play by song id and difficulty.
    std::map<LevelDifficulty, std::size_t> seen;
    if (level.Difficulties) {
        for (std::size_t i = 0; i < level.Difficulties->size(); ++i) {
            const LevelDifficulty difficulty = (*level.Difficulties)[i].LevelDifficulty;
            // emplace leaves an existing entry alone, so the map keeps the first index of a
            // difficulty. With Reality, Insane, Reality the third emplace adds nothing, and the
            // error names index 2 as the repeat and index 0 as the earlier use.
            const auto [it, added] = seen.emplace(difficulty, i);
            if (!added) {
                const auto place = [&](std::size_t index) {
                    return reader.PathOf("difficulties") + "[" + std::to_string(index) + "].level_difficulty";
                };
                // Using the difficulty as an index into the name table needs its value to lie from
                // 0 to 4.
                reader.Fail(place(i),
                            std::string(kLevelDifficultyNames[static_cast<std::size_t>(difficulty)]) +
                                " is already used by " + place(it->second));
            }
        }
    }
    return level;
}

}  // namespace

std::optional<MetadataRoot> LevelMetadataReader::Read(std::string_view text, std::string_view asset) {
    const nlohmann::json json = JsonObjectReader::ParseText(text, asset);
    // The text "null" gives no root at all, which callers can tell from a root whose Levels is
    // empty.
    if (json.is_null())
        return std::nullopt;
    const JsonObjectReader reader(json, std::string(asset), "");
    MetadataRoot root;
    root.Levels = reader.ObjectList<Level>("levels", ReadLevel);
    // Level ids key the database's records and the last selected song.
    std::map<std::int32_t, std::size_t> seen;
    if (root.Levels) {
        for (std::size_t i = 0; i < root.Levels->size(); ++i) {
            // With the ids 7, 9, 7 the third emplace finds the entry of the first, so the error is
            // placed at levels[2].id and points back to levels[0].id.
            const auto [it, added] = seen.emplace((*root.Levels)[i].Id, i);
            if (!added) {
                const auto place = [](std::size_t index) {
                    return "levels[" + std::to_string(index) + "].id";
                };
                reader.Fail(place(i), "the id " + std::to_string((*root.Levels)[i].Id) +
                                          " is already used by " + place(it->second));
            }
        }
    }
    return root;
}

}  // namespace Lumivane::Utilities::Json::Entity::LevelMetadata

/*
 * Parses the text once, then fills the root field by field through a JsonObjectReader. Messages
 * and markers go through one shared template for their common fields before each adds its own.
 */
#include "utilities/tutorial_metadata/TutorialMetadataReader.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "utilities/json/JsonObjectReader.h"

namespace Lumivane::Utilities::Json::Entity::TutorialMetadata {
namespace {

// The order must match the enumerators of TutorialAnchorSpace: ReadSpace casts what the lookup in
// this list returns straight to the enum.
constexpr std::array<std::string_view, 2> kAnchorSpaceNames = {"Screen", "World"};

TutorialAnchorSpace ReadSpace(const JsonObjectReader& reader) {
    return static_cast<TutorialAnchorSpace>(
        reader.EnumByName("space", "TutorialAnchorSpace", kAnchorSpaceNames));
}

// Messages and markers share their timing and placement fields.
template <typename Item>
Item ReadTimedItem(const JsonObjectReader& reader) {
    // The two item structs have no common base, so this compiles only while both keep the same
    // names and types for these fields.
    Item item;
    item.Start = reader.Int32("start");
    item.End = reader.Int32("end");
    item.FadeIn = reader.OptionalInt32("fade_in");
    item.FadeOut = reader.OptionalInt32("fade_out");
    item.Space = ReadSpace(reader);
    item.Position = reader.FloatArray("position");
    item.Offset = reader.FloatArray("offset");
    return item;
}

TutorialMessageItem ReadMessage(const JsonObjectReader& reader) {
    auto item = ReadTimedItem<TutorialMessageItem>(reader);
    item.TextKey = reader.Text("text_key");
    return item;
}

TutorialMarkerItem ReadMarker(const JsonObjectReader& reader) {
    auto item = ReadTimedItem<TutorialMarkerItem>(reader);
    item.ImagePath = reader.Text("image_path");
    // The second arguments repeat the initialisers in TutorialMarkerItem, no turn and scale 1;
    // change both places together.
    item.Rotation = reader.Float("rotation", 0.0f);
    item.Scale = reader.Float("scale", 1.0f);
    return item;
}

}  // namespace

std::optional<TutorialMetadataRoot> TutorialMetadataReader::Read(std::string_view text,
                                                                 std::string_view asset) {
    const nlohmann::json json = JsonObjectReader::ParseText(text, asset);
    // Checked before any field is read, so a JSON null yields no root instead of being read as an
    // object.
    if (json.is_null())
        return std::nullopt;
    const JsonObjectReader reader(json, std::string(asset), "");
    TutorialMetadataRoot root;
    root.Title = reader.Text("title");
    root.Artist = reader.Text("artist");
    root.ChartDesigner = reader.Text("chart_designer");
    root.LevelDifficulty = static_cast<LevelMetadata::LevelDifficulty>(
        reader.EnumByName("level_difficulty", "LevelDifficulty", LevelMetadata::kLevelDifficultyNames));
    root.DisplayedDifficulty = reader.Text("displayed_difficulty");
    root.ChartPath = reader.Text("chart_path");
    root.AudioPath = reader.Text("audio_path");
    root.CoverPath = reader.Text("cover_path");
    // ReadMessage and ReadMarker serve as the per-element callbacks; both lists are optional in
    // the root, so callers must check them before use.
    root.Messages = reader.ObjectList<TutorialMessageItem>("messages", ReadMessage);
    root.Markers = reader.ObjectList<TutorialMarkerItem>("markers", ReadMarker);
    return root;
}

}  // namespace Lumivane::Utilities::Json::Entity::TutorialMetadata

/*
 * Feeds short JSON texts, held as string literals, to the level, character and tutorial metadata
 * readers and checks what comes back. Good input is checked field by field through the optional
 * root that Read returns; bad input is checked through the text of the exception. Read's second
 * argument is the asset name, which reappears at the front of each expected error. The tests share
 * no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "utilities/character_metadata/CharacterMetadataReader.h"
#include "utilities/json/JsonReaderException.h"
#include "utilities/level_metadata/LevelMetadataReader.h"
#include "utilities/tutorial_metadata/TutorialMetadataReader.h"

namespace Lumivane::Utilities::Json::Entity {
namespace {

using CharacterMetadata::CharacterMetadataReader;
using LevelMetadata::LevelDifficulty;
using LevelMetadata::LevelMetadataReader;
using TutorialMetadata::TutorialMetadataReader;

// The message of the reader's failure, or "no error".
std::string ErrorOf(const std::function<void()>& read) {
    // Only JsonReaderException is turned into text. Another exception type passes through and
    // fails the running test instead of being compared as a message.
    try {
        read();
    } catch (const JsonReaderException& error) {
        return error.Message();
    }
    // Reached when the read succeeds. No expected message equals this text, so a reader that
    // accepts bad input shows up as a mismatch.
    return "no error";
}

// Keys ignore letter case, unknown keys are ignored, absent ones keep their defaults, and enums
// read from any letter case of a member name or from its value.
TEST(LevelMetadataReaderTest, ReadsKeysInAnyCaseWithDefaults) {
    // The json delimiter is needed because the text holds "Lumen (Hard)", whose closing bracket
    // and quote would end a plain raw string early.
    const auto root = LevelMetadataReader::Read(R"json({"levels": [
        {"ID": 7, "Title": "Lumen", "BPM": "150", "chart_designer": "Ana", "unknown": [1, 2],
         "status": "free2play", "tags": ["a", "b"],
         "difficulties": [
            {"level_difficulty": "vERITAS", "chart_path": "lumen/hard", "chart_constant": 11.5,
             "info_override": {"title": "Lumen (Hard)", "preview_start": 12}},
            {"level_difficulty": 1, "displayed_difficulty": "4"}]},
        {"id": 8}]})json",
                                                "Metadata_level");
    // ASSERT stops the test here, since the lines below dereference both optionals.
    ASSERT_TRUE(root && root->Levels);
    ASSERT_EQ(root->Levels->size(), 2u);
    const auto& level = (*root->Levels)[0];
    EXPECT_EQ(level.Id, 7);
    EXPECT_EQ(level.Title, "Lumen");
    EXPECT_EQ(level.Bpm, "150");
    EXPECT_EQ(level.ChartDesigner, "Ana");
    EXPECT_EQ(level.Status, LevelMetadata::LevelStatus::Free2Play);
    EXPECT_EQ(level.Tags, (std::vector<std::string>{"a", "b"}));
    // The first difficulty's info_override sets preview_start to 12, yet the level's own value
    // stays unset: an override is stored beside the level's fields and not merged into them.
    EXPECT_FALSE(level.PreviewStart.has_value());
    ASSERT_EQ(level.Difficulties->size(), 2u);
    const auto& hard = (*level.Difficulties)[0];
    EXPECT_EQ(hard.LevelDifficulty, LevelDifficulty::Veritas);
    // 11.5 has an exact binary form, so plain equality is enough without a tolerance.
    EXPECT_EQ(hard.ChartConstant, 11.5f);
    ASSERT_TRUE(hard.InfoOverride);
    EXPECT_EQ(hard.InfoOverride->Title, "Lumen (Hard)");
    EXPECT_EQ(hard.InfoOverride->PreviewStart, 12.0f);
    EXPECT_FALSE(hard.InfoOverride->Artist.has_value());
    // The second difficulty gives the number 1 where the first gives a name; both forms end in the
    // same enum.
    EXPECT_EQ((*level.Difficulties)[1].LevelDifficulty, LevelDifficulty::Illusion);
    EXPECT_FALSE((*level.Difficulties)[1].InfoOverride.has_value());
    const auto& bare = (*root->Levels)[1];
    // This level has only an id. Status falls back to a member and Title to an empty string, while
    // Difficulties is optional and stays unset.
    EXPECT_EQ(bare.Status, LevelMetadata::LevelStatus::Locked);
    EXPECT_TRUE(bare.Title.empty());
    EXPECT_FALSE(bare.Difficulties.has_value());
}

// A missing list stays none and an empty one is present, so the caller can tell them apart; the
// JSON text null has no root at all.
TEST(LevelMetadataReaderTest, TellsAMissingListFromAnEmptyOne) {
    EXPECT_FALSE(LevelMetadataReader::Read("{}", "Metadata_level")->Levels.has_value());
    EXPECT_TRUE(LevelMetadataReader::Read(R"({"Levels": []})", "Metadata_level")->Levels->empty());
    EXPECT_FALSE(LevelMetadataReader::Read("null", "Metadata_level").has_value());
}

// Every unreadable value fails with the asset and the field path; duplicates name both places.
TEST(LevelMetadataReaderTest, RejectsUnreadableValuesNamingAssetAndPath) {
    struct Case {
        const char* json;
        // Compared as a whole, so a change to the reader's wording must be repeated here.
        const char* message;
    };
    // Indexes in paths count from 0. A duplicate is reported at the later entry: ids 3, 4, 3 fail
    // at levels[2].id and point back to levels[0].id. Difficulties are compared after parsing, so
    // "Reality" and 2 collide. Numeric text is not converted, so "12" is no chart constant.
    // 4294967296 is 2 to the power 32, an integer but too large, and gets its own message. A
    // failure of the outermost value has no field, so its path reads (root).
    const Case cases[] = {
        {R"({"levels": [{"id": 1, "difficulties": [{"level_difficulty": "Hard"}]}]})",
         "Metadata_level: levels[0].difficulties[0].level_difficulty: \"Hard\" is not a member of "
         "LevelDifficulty (Null, Illusion, Reality, Veritas, Insane)"},
        {R"({"levels": [{"id": 1, "difficulties": [{"level_difficulty": 5}]}]})",
         "Metadata_level: levels[0].difficulties[0].level_difficulty: 5 is not a member of LevelDifficulty "
         "(Null, Illusion, Reality, Veritas, Insane)"},
        {R"({"levels": [{"id": 1, "status": -1}]})",
         "Metadata_level: levels[0].status: -1 is not a member of LevelStatus (Locked, Unlocked, Free2Play)"},
        {R"({"levels": [{"id": 3}, {"id": 4}, {"id": 3}]})",
         "Metadata_level: levels[2].id: the id 3 is already used by levels[0].id"},
        {R"({"levels": [{"id": 1, "difficulties": [{"level_difficulty": "Reality"}, {"level_difficulty": 2}]}]})",
         "Metadata_level: levels[0].difficulties[1].level_difficulty: Reality is already used by "
         "levels[0].difficulties[0].level_difficulty"},
        {R"({"levels": [{"id": 1}, null]})", "Metadata_level: levels[1]: a list cannot hold null"},
        {R"({"levels": [{"id": 1, "tags": ["x", null]}]})",
         "Metadata_level: levels[0].tags[1]: a list cannot hold null"},
        {R"({"levels": [{"id": "seven"}]})",
         "Metadata_level: levels[0].id: expected an integer, found \"seven\""},
        {R"({"levels": [{"id": 4294967296}]})",
         "Metadata_level: levels[0].id: the number 4294967296 does not fit a 32-bit integer"},
        {R"({"levels": [{"id": 1, "difficulties": [{"chart_constant": "12"}]}]})",
         "Metadata_level: levels[0].difficulties[0].chart_constant: expected a number, found \"12\""},
        {R"({"levels": {"id": 1}})", "Metadata_level: levels: expected a list, found {\"id\":1}"},
        {R"([1])", "Metadata_level: (root): expected an object, found [1]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { LevelMetadataReader::Read(c.json, "Metadata_level"); }), c.message) << c.json;
    // Text cut off mid-list fails in the parser, before there is a field path. Only the start is
    // compared because the rest is the JSON library's own wording.
    EXPECT_TRUE(ErrorOf([] {
                    LevelMetadataReader::Read("{\"levels\": [", "Metadata_level");
                }).starts_with("Metadata_level: [json.exception.parse_error"));
}

// Characters keep file order; two with one id fail naming both.
TEST(CharacterMetadataReaderTest, ReadsCharactersAndRejectsDuplicateIds) {
    const auto root = CharacterMetadataReader::Read(
        R"({"characters": [{"id": 2, "name": "Iri", "tachie_path": "Characters/iri"}, {"id": 0}]})",
        "Metadata_character");
    ASSERT_TRUE(root && root->Characters);
    ASSERT_EQ(root->Characters->size(), 2u);
    // Ids are given as 2 then 0, so a reader that sorted them would put 0 here and fail.
    EXPECT_EQ((*root->Characters)[0].Id, 2);
    EXPECT_EQ((*root->Characters)[0].TachiePath, "Characters/iri");
    EXPECT_EQ(ErrorOf([] {
                  CharacterMetadataReader::Read(R"({"characters": [{"id": 1}, {"id": 1}]})",
                                                "Metadata_character");
              }),
              "Metadata_character: characters[1].id: the id 1 is already used by characters[0].id");
}

// Markers default to scale 1 and rotation 0; anchor spaces read by name or value.
TEST(TutorialMetadataReaderTest, ReadsMessagesAndMarkersWithDefaults) {
    const auto root = TutorialMetadataReader::Read(R"({"chart_path": "Tutorial/chart", "level_difficulty": 3,
        "messages": [{"start": 100, "end": 900, "fade_in": 50, "text_key": "tutorial.tap", "space": "world",
                      "position": [0, 1.5]}],
        "markers": [{"start": 0, "end": 10, "image_path": "Tutorial/arrow", "space": 0}]})",
                                                   "Metadata_tutorial");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->ChartPath, "Tutorial/chart");
    EXPECT_EQ(root->LevelDifficulty, LevelDifficulty::Veritas);
    const auto& message = (*root->Messages)[0];
    EXPECT_EQ(message.FadeIn, 50);
    // An absent fade_out stays unset, which differs from a fade of 0.
    EXPECT_FALSE(message.FadeOut.has_value());
    EXPECT_EQ(message.Space, TutorialMetadata::TutorialAnchorSpace::World);
    // The whole number 0 and the fraction 1.5 both arrive as floats, in the order given.
    EXPECT_EQ(message.Position, (std::vector<float>{0.0f, 1.5f}));
    const auto& marker = (*root->Markers)[0];
    EXPECT_EQ(marker.Scale, 1.0f);
    EXPECT_EQ(marker.Rotation, 0.0f);
    // The marker gives its space as 0, the message above as lower-case "world".
    EXPECT_EQ(marker.Space, TutorialMetadata::TutorialAnchorSpace::Screen);
    // The message quotes the rejected name as written and lists the members of this enum, in the
    // same form as for levels.
    EXPECT_EQ(ErrorOf([] {
                  TutorialMetadataReader::Read(R"({"markers": [{"space": "Sky"}]})", "Metadata_tutorial");
              }),
              "Metadata_tutorial: markers[0].space: \"Sky\" is not a member of TutorialAnchorSpace (Screen, "
              "World)");
}

}  // namespace
}  // namespace Lumivane::Utilities::Json::Entity

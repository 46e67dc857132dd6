#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "global/records/GlobalSongRecords.h"
#include "global/support/TempDatabase.h"
#include "scenes/song_select_scene/ScrollMetadataManager.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using namespace Utilities::Json::Entity::LevelMetadata;
using GlobalManager::GlobalSongRecords;

DifficultyItem Chart(LevelDifficulty difficulty,
                     float constant,
                     std::optional<InfoOverride> info = std::nullopt) {
    return DifficultyItem{.LevelDifficulty = difficulty,
                          .InfoOverride = std::move(info),
                          .ChartPath = "chart",
                          .DisplayedDifficulty = "1",
                          .ChartConstant = constant};
}

// An override that replaces one text field only.
InfoOverride Override(std::optional<std::string> InfoOverride::*field, std::string text) {
    InfoOverride info;
    info.*field = std::move(text);
    return info;
}

Level Song(std::int32_t id,
           std::string title,
           std::string artist,
           std::string bpm,
           std::string length,
           std::optional<std::vector<DifficultyItem>> charts) {
    Level level;
    level.Id = id;
    level.Title = std::move(title);
    level.Artist = std::move(artist);
    level.Bpm = std::move(bpm);
    level.Length = std::move(length);
    level.Difficulties = std::move(charts);
    return level;
}

// A catalogue in which every sort key has a tie or a trap: song 2's override names an artist that
// hides the song's own one, song 3's override renames it without an artist, song 7 has two charts
// of one difficulty (only the first counts), song 5 has no Illusion chart and song 6 no charts.
MetadataRoot Catalogue() {
    using enum LevelDifficulty;
    MetadataRoot root;
    root.Levels = std::vector<Level>{
        Song(1, "xABCy", "Alpha", "180", "3:05", std::vector{Chart(Illusion, 5)}),
        Song(2, "Beta", "abc band", "NaN", "1:02:03",
             std::vector{Chart(Illusion, 7, Override(&InfoOverride::Artist, "Other"))}),
        Song(3, "gamma", "ABC trio", "120", "3:5x",
             std::vector{Chart(Illusion, 6, Override(&InfoOverride::Title, "Gamma Remix"))}),
        Song(4, "delta", "Zed", "120", "2:00", std::vector{Chart(Illusion, 6), Chart(Reality, 9)}),
        Song(5, "abc only reality", "Nobody", "100", "1:00", std::vector{Chart(Reality, 3)}),
        Song(6, "abc without charts", "Nobody", "100", "1:00", std::nullopt),
        Song(7, "Epsilon", "Eve", "200", "1:2:3:4",
             std::vector{Chart(Illusion, 8, Override(&InfoOverride::Bpm, "90")),
                         Chart(Illusion, 1, Override(&InfoOverride::Bpm, "300"))}),
    };
    return root;
}

class ScrollMetadataManagerTest : public GlobalManager::Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalSongRecords::ResetInstanceForTesting();
    }
    void TearDown() override {
        GlobalSongRecords::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }
};

std::vector<std::int32_t> Ids(const ScrollMetadataManager::SongArray& array) {
    std::vector<std::int32_t> ids;
    for (const SongCardItem& item : *array)
        ids.push_back(item.Id);
    return ids;
}

// Each case rebuilds the list and expects exactly these songs in this order: filtered by
// difficulty, searched through the effective title and artist, sorted with ties by id.
TEST_F(ScrollMetadataManagerTest, FilterSearchAndSortTable) {
    OpenDatabase();
    GlobalSongRecords& records = GlobalSongRecords::Instance();
    ASSERT_TRUE(records.SavePlay(1, 1, 960000, 0.96f, 5, 1));
    ASSERT_TRUE(records.SavePlay(3, 1, 700000, 0.7f, 6, 1));
    ASSERT_TRUE(records.SavePlay(7, 1, 995000, 1.0f, 8, 3));

    struct Case {
        LevelDifficulty difficulty;
        std::string search;
        SongSortKey key;
        bool descending;
        std::vector<std::int32_t> ids;
    };
    using enum SongSortKey;
    const LevelDifficulty illusion = LevelDifficulty::Illusion;
    const std::vector<Case> cases = {
        // Songs without a record have rank None: first ascending, last descending, by id both ways.
        {illusion, "", Rank, false, {2, 4, 3, 1, 7}},
        {illusion, "", Rank, true, {7, 1, 3, 2, 4}},
        // Case is ignored and the override's title counts.
        {illusion, "", Title, false, {2, 4, 7, 3, 1}},
        {illusion, "", Title, true, {1, 3, 7, 4, 2}},
        // Song 7 sorts by its first chart's constant (8), not its second (1).
        {illusion, "", Difficulty, false, {1, 3, 4, 2, 7}},
        {illusion, "", Difficulty, true, {7, 2, 3, 4, 1}},
        // NaN reads as 0; song 7 by its first chart's override (90); 3 and 4 tie by id.
        {illusion, "", Bpm, false, {2, 7, 3, 4, 1}},
        {illusion, "", Bpm, true, {1, 3, 4, 7, 2}},
        // 3:5x and 1:2:3:4 read as 0 and tie by id.
        {illusion, "", Duration, false, {3, 7, 4, 1, 2}},
        {illusion, "", Duration, true, {2, 1, 4, 3, 7}},
        // Song 2 sorts by its override's artist.
        {illusion, "", Composer, false, {3, 1, 7, 2, 4}},
        {illusion, "", Composer, true, {4, 2, 7, 1, 3}},
        // Trimmed, case ignored: the title xABCy and song 3's own artist (its override has none);
        // song 2's override artist hides its own "abc band"; song 5 has no Illusion chart.
        {illusion, "  abc \t", Rank, false, {3, 1}},
        {illusion, "other", Title, false, {2}},
        {illusion, "REMIX", Title, false, {3}},
        {illusion, "nothing", Title, false, {}},
        {LevelDifficulty::Reality, "", Title, false, {5, 4}},
        {LevelDifficulty::Insane, "", Title, false, {}},
    };

    const MetadataRoot catalogue = Catalogue();
    Utilities::Events::ObservableValue<ScrollMetadataManager::SongArray> song_array;
    int published = 0;
    song_array.AddChanged([&published](const ScrollMetadataManager::SongArray&) { ++published; });
    ScrollMetadataManager list(song_array);
    list.SetLevelMetadata(&catalogue);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(SongSortKeyName(c.key)) + (c.descending ? " descending, " : " ascending, ") +
                     "search '" + c.search + "', difficulty " +
                     std::to_string(static_cast<int>(c.difficulty)));
        list.SetSort(c.key, c.descending);
        list.SetSearch(c.search);
        list.BuildList(c.difficulty);
        EXPECT_EQ(Ids(song_array.Value()), c.ids);
    }
    EXPECT_EQ(published, static_cast<int>(cases.size()));

    // Items carry the record of their chart, and zeros without one.
    list.SetSort(Rank, false);
    list.SetSearch("");
    list.BuildList(illusion);
    const auto& items = *song_array.Value();
    EXPECT_FALSE(items[0].Charts[0].HasRecord);
    EXPECT_EQ(items[0].Charts[0].BestScore, 0);
    EXPECT_TRUE(items[3].Charts[0].HasRecord);
    EXPECT_EQ(items[3].Charts[0].BestScore, 960000);
    EXPECT_FLOAT_EQ(items[3].Charts[0].BestAccuracy, 0.96f);
    EXPECT_EQ(items[4].Charts.size(), 2u);
    EXPECT_EQ(items[4].EffectiveBpm(&list.ChartFor(items[4])), "90");
}

// BPM and length texts that do not read as a number all sort as 0; lengths are 64-bit seconds.
TEST(ScrollMetadataManagerTexts, BpmAndDurationTexts) {
    const std::vector<std::pair<std::string, float>> bpms = {
        {"180", 180.0f}, {" 1.5e2 ", 150.0f}, {"-12", -12.0f},   {"NaN", 0.0f}, {"Infinity", 0.0f},
        {"1e39", 0.0f},  {"-Infinity", 0.0f}, {"120 BPM", 0.0f}, {"", 0.0f},    {"1,5", 0.0f},
    };
    for (const auto& [text, expected] : bpms)
        EXPECT_EQ(ScrollMetadataManager::ParseBpm(text), expected) << "'" << text << "'";

    const std::vector<std::pair<std::string, std::int64_t>> lengths = {
        {"3:05", 185},
        {"1:02:03", 3723},
        {" 3 : 05 ", 185},
        {"3:5x", 0},
        {"3", 0},
        {"1:2:3:4", 0},
        {"3:", 0},
        {":", 0},
        {"", 0},
        {"   ", 0},
        // Parts at the edge of 32 bits still add up; one beyond gives 0.
        {"2147483647:2147483647:2147483647", 2147483647LL * 3661},
        {"2147483648:00", 0},
    };
    for (const auto& [text, expected] : lengths)
        EXPECT_EQ(ScrollMetadataManager::ParseDuration(text), expected) << "'" << text << "'";
}

// A missing root is refused by name, and asking for a chart the song lacks names song and difficulty.
TEST(ScrollMetadataManagerErrors, NullRootAndMissingChart) {
    Utilities::Events::ObservableValue<ScrollMetadataManager::SongArray> song_array;
    ScrollMetadataManager list(song_array);
    try {
        list.SetLevelMetadata(nullptr);
        FAIL() << "no exception";
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "levelMetadata");
    }
    MetadataRoot empty;
    list.SetLevelMetadata(&empty);
    list.BuildList(LevelDifficulty::Insane);
    ASSERT_TRUE(song_array.Value());
    EXPECT_TRUE(song_array.Value()->empty());

    SongCardItem item;
    item.Id = 9;
    try {
        list.ChartFor(item);
        FAIL() << "no exception";
    } catch (const Engine::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Song 9 does not contain difficulty 'Insane'.");
    }
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene

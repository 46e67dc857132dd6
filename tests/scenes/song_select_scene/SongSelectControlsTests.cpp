/*
 * Checks the sort panel's buttons, the build-time size checks on field arrays, and how the sort,
 * difficulty and song choices read back from settings. Every test runs on a fresh database in a
 * temporary folder, so the settings store starts empty and nothing carries over between tests.
 * Button presses go from the panel to the manager and on into the store, and the tests look at all
 * three ends. Read-back goes the other way: strings are written to the store first, and the
 * manager is then asked to load them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "scenes/song_select_scene/ScrollManager.h"
#include "scenes/song_select_scene/SongCard.h"
#include "scenes/song_select_scene/SongSortPanel.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalDatabase;
using GlobalManager::GlobalSettingsStore;
using Utilities::GamePrefs::SettingsPrefs;
using Utilities::Json::Entity::LevelMetadata::LevelDifficulty;

class SongSelectControlsTest : public Engine::Testing::UiTest {
  protected:
    // The database is pointed at the temporary folder before its instance is reset and opened.
    // Resetting the settings store as well keeps values read by an earlier test out of this one.
    void SetUp() override {
        UiTest::SetUp();
        GlobalDatabase::Configure(folder_.Path(), GlobalManager::Testing::kTestDeviceId);
        GlobalDatabase::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDatabase::Instance().Open();
    }
    // The singletons outlast the base class's teardown, so objects that go away there can still
    // reach them. The database is reset here because folder_ is destroyed only with the fixture,
    // after this method.
    void TearDown() override {
        UiTest::TearDown();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDatabase::ResetInstanceForTesting();
    }

    // One button, label, decoration and indicator per key.
    SongSortPanel::Fields MakeFields(ScrollManager& manager) {
        // All graphics of the panel become children of this one canvas.
        Engine::Canvas& canvas = MakeCanvas("Canvas");
        SongSortPanel::Fields fields;
        fields.scrollManager = manager;
        // The loop is bound to the key table, so a new sort key lengthens all four arrays
        // together.
        for (std::size_t i = 0; i < kSongSortKeyNames.size(); ++i) {
            // Makes an object named after its array and key, such as "Label2", and returns its
            // Image as the Graphic the fields take.
            auto graphic = [&](std::string_view name) -> Engine::Graphic& {
                return Engine::GameObject::Create<Engine::RectTransform>(
                           std::string(name) + std::to_string(i), &canvas.GetGameObject().GetTransform())
                    .AddComponent<Engine::Image>();
            };
            fields.sortButtons.push_back(&graphic("Button").GetGameObject().AddComponent<Engine::Button>());
            fields.sortLabels.push_back(&graphic("Label"));
            fields.sortDecorations.push_back(&graphic("Decoration"));
            fields.orderIndicators.push_back(&graphic("Indicator"));
        }
        return fields;
    }

    GlobalManager::Testing::TempDataFolder folder_;
};

// Every array is indexed by the sort key, so one short by an entry is refused where the scene is
// built rather than read past its end later.
TEST_F(SongSelectControlsTest, ShortArraysAreRefusedAtBuild) {
    ScrollManager& manager = Engine::GameObject::Create("Manager").AddComponent<ScrollManager>();
    // The complete set must pass first; otherwise a throw in the loop below could come from
    // something other than the shortened array.
    const SongSortPanel::Fields full = MakeFields(manager);
    EXPECT_NO_THROW(SongSortPanel::CheckFields(full));
    // Three arrays lose one entry and the last loses all, so both a near miss and an empty array
    // are covered.
    const std::vector<void (*)(SongSortPanel::Fields&)> shorten = {
        [](SongSortPanel::Fields& f) { f.sortButtons.pop_back(); },
        [](SongSortPanel::Fields& f) { f.sortLabels.pop_back(); },
        [](SongSortPanel::Fields& f) { f.sortDecorations.pop_back(); },
        [](SongSortPanel::Fields& f) { f.orderIndicators.clear(); },
    };
    for (std::size_t i = 0; i < shorten.size(); ++i) {
        // Each pass starts from a new copy of the full set, so exactly one array is short at a
        // time and the index in the failure message tells which.
        SongSortPanel::Fields fields = full;
        shorten[i](fields);
        EXPECT_THROW(SongSortPanel::CheckFields(fields), std::invalid_argument) << i;
    }
}

// A card's difficulty labels are indexed by difficulty, so a card without one for each of the four
// is refused where it is built, and keeps the fields it had.
TEST_F(SongSelectControlsTest, ShortDifficultyLabelArrayIsRefusedAtBuild) {
    SongCard& card = Engine::GameObject::Create<Engine::RectTransform>("Card").AddComponent<SongCard>();
    SongCard::Fields fields;
    // The entries stay empty: only the number of labels counts for this check.
    fields.DifficultyLabel.resize(4);
    EXPECT_NO_THROW(card.SetFields(fields));
    for (std::size_t size : {0u, 3u}) {
        fields.DifficultyLabel.resize(size);
        try {
            card.SetFields(fields);
            // Reached only when SetFields returns normally.
            ADD_FAILURE() << size << " labels were taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()), "SongCard.DifficultyLabel holds " + std::to_string(size) +
                                                     " entries; one per difficulty (4) is needed.");
        }
        // The refused arrays held 0 and 3 entries, so a count of 4 shows that the earlier fields
        // were not overwritten before the throw.
        EXPECT_EQ(card.GetFields().DifficultyLabel.size(), 4u);
    }
}

// Toggle i stands for difficulty i + 1, so a fifth toggle, which no difficulty has, is refused.
TEST_F(SongSelectControlsTest, AFifthDifficultyToggleIsRefusedAtBuild) {
    ScrollManager::Fields fields;
    // Four toggles, at positions 0 to 3, stand for difficulties 1 to 4; position 4 would need a
    // difficulty 5.
    fields.difficultyToggles.resize(4);
    EXPECT_NO_THROW(ScrollManager::CheckFields(fields));
    fields.difficultyToggles.resize(5);
    EXPECT_THROW(ScrollManager::CheckFields(fields), Engine::ArgumentOutOfRangeException);
}

// A second press of the current key flips the direction and stores it; another key keeps the
// direction. Only the current key's indicator shows, upside down when descending.
TEST_F(SongSelectControlsTest, SortButtonsFlipDirectionAndStoreTheChoice) {
    ScrollManager& manager = Engine::GameObject::Create("Manager").AddComponent<ScrollManager>();
    Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Panel");
    // The panel stays inactive until its fields are set, so it does not wake without its buttons
    // and manager.
    object.SetActive(false);
    SongSortPanel& panel = object.AddComponent<SongSortPanel>();
    SongSortPanel::Fields fields = MakeFields(manager);
    panel.SetFields(fields);
    object.SetActive(true);
    GlobalSettingsStore& settings = GlobalSettingsStore::Instance();

    struct Step {
        SongSortKey press;
        SongSortKey key;
        bool descending;
    };
    // The steps build on each other, so their order matters. The manager starts on Rank ascending:
    // Rank flips to descending and back, Bpm first keeps ascending and then flips, and Composer
    // inherits descending.
    const std::vector<Step> steps = {
        {SongSortKey::Rank, SongSortKey::Rank, true},         {SongSortKey::Rank, SongSortKey::Rank, false},
        {SongSortKey::Bpm, SongSortKey::Bpm, false},          {SongSortKey::Bpm, SongSortKey::Bpm, true},
        {SongSortKey::Composer, SongSortKey::Composer, true},
    };
    for (const Step& step : steps) {
        // The key's enum value is its index in every array of the panel.
        fields.sortButtons[static_cast<std::size_t>(step.press)].Get()->OnClick().Raise();
        const std::string where = std::string(SongSortKeyName(step.press));
        EXPECT_EQ(manager.SortKey(), step.key) << where;
        EXPECT_EQ(manager.SortDescending(), step.descending) << where;
        EXPECT_EQ(settings.GetString(SettingsPrefs::SongSort), SongSortKeyName(step.key)) << where;
        EXPECT_EQ(settings.GetString(SettingsPrefs::SongSortDescending), step.descending ? "1" : "0")
            << where;
        // All keys are looked at, not just the pressed one, so an indicator or highlight left on
        // the previous key fails the test.
        for (std::size_t i = 0; i < kSongSortKeyNames.size(); ++i) {
            Engine::Graphic& indicator = *fields.orderIndicators[i].Get();
            const bool current = i == static_cast<std::size_t>(step.key);
            EXPECT_EQ(indicator.Enabled(), current) << where << " " << i;
            EXPECT_EQ(fields.sortLabels[i].Get()->GetColor().r, current ? 1.0f : 0.41f) << where << " " << i;
            if (current) {
                EXPECT_EQ(indicator.GetGameObject().GetTransform().LocalScale().y,
                          step.descending ? -1.0f : 1.0f);
            }
        }
    }
}

// The stored choices read back by their rules: a key name of no key is Rank, only "1" is
// descending, a difficulty by position from Illusion within the toggles, a negative song is none.
TEST_F(SongSelectControlsTest, StoredChoicesReadBackByTheirRules) {
    ScrollManager& manager = Engine::GameObject::Create("Manager").AddComponent<ScrollManager>();
    ScrollManager::Fields fields;
    // The toggles must exist here because their number limits which stored difficulty positions
    // are accepted.
    for (int i = 0; i < 4; ++i)
        fields.difficultyToggles.push_back(
            &Engine::GameObject::Create("Toggle " + std::to_string(i)).AddComponent<Engine::Toggle>());
    manager.SetFields(fields);
    GlobalSettingsStore& settings = GlobalSettingsStore::Instance();

    struct Case {
        const char *sort, *descending, *difficulty, *song;
        SongSortKey key;
        bool is_descending;
        LevelDifficulty level;
        std::optional<std::int32_t> remembered;
    };
    // Position "3" is the fourth difficulty, Insane, while "7" lies past the four toggles and "x"
    // is no number, so both give Illusion. Key names are case-sensitive: "bpm" gives Rank. Song
    // "0" is a real id, unlike "-1" or "abc", which give none.
    const std::vector<Case> cases = {
        {"Bpm", "1", "3", "12", SongSortKey::Bpm, true, LevelDifficulty::Insane, 12},
        {"Composer", "0", "0", "0", SongSortKey::Composer, false, LevelDifficulty::Illusion, 0},
        {"bpm", "true", "7", "-1", SongSortKey::Rank, false, LevelDifficulty::Illusion, std::nullopt},
        {"Nonsense", " 1", "x", "-5", SongSortKey::Rank, false, LevelDifficulty::Illusion, std::nullopt},
        {"Title", "1", "-1", "abc", SongSortKey::Title, true, LevelDifficulty::Illusion, std::nullopt},
    };
    // One manager serves all rows, so a fallback must replace what the row before loaded: the
    // third row has to return from Composer to Rank.
    for (const Case& c : cases) {
        ASSERT_TRUE(settings.Set(SettingsPrefs::SongSort, c.sort));
        ASSERT_TRUE(settings.Set(SettingsPrefs::SongSortDescending, c.descending));
        ASSERT_TRUE(settings.Set(SettingsPrefs::LastSelectedDifficulty, c.difficulty));
        ASSERT_TRUE(settings.Set(SettingsPrefs::LastSelectedSong, c.song));
        manager.LoadSortSettings();
        EXPECT_EQ(manager.SortKey(), c.key) << c.sort;
        EXPECT_EQ(manager.SortDescending(), c.is_descending) << c.descending;
        EXPECT_EQ(manager.LoadLastDifficulty(), c.level) << c.difficulty;
        EXPECT_EQ(manager.LoadLastSong(), c.remembered) << c.song;
    }

    // With two toggles only the first two difficulties can be remembered.
    fields.difficultyToggles.resize(2);
    manager.SetFields(fields);
    // Position 2 was in range with four toggles; with two it is the first one outside.
    ASSERT_TRUE(settings.Set(SettingsPrefs::LastSelectedDifficulty, "2"));
    EXPECT_EQ(manager.LoadLastDifficulty(), LevelDifficulty::Illusion);
    ASSERT_TRUE(settings.Set(SettingsPrefs::LastSelectedDifficulty, "1"));
    EXPECT_EQ(manager.LoadLastDifficulty(), LevelDifficulty::Reality);

    // A fifth toggle has no difficulty to stand for.
    fields.difficultyToggles.resize(5, fields.difficultyToggles.front());
    // The added entries repeat an existing toggle, so it is the count that is refused, not an
    // empty entry.
    EXPECT_THROW(manager.SetFields(fields), Engine::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene

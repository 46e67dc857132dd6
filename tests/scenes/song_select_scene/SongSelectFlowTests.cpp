// Song select's controller in its scene, over a small catalogue: the difficulty switch, the sort
// keys, the search, the selection's details and the start of a play, with what each leaves in the
// settings.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scroller.h"
#include "global/records/GlobalSongRecords.h"
#include "scenes/SongSelectSceneTest.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/song_select_scene/SongCard.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using GlobalManager::GlobalSettingsStore;
using Utilities::GamePrefs::SettingsPrefs;
using Utilities::Json::Entity::LevelMetadata::LevelDifficulty;

class SongSelectFlowTest : public Testing::SongSelectSceneTest {
  protected:
    static std::string Setting(SettingsPrefs key) { return GlobalSettingsStore::Instance().GetString(key); }
    Engine::CanvasGroup& Content() const { return Named<Engine::CanvasGroup>("Content"); }

    // The shown cards.
    std::vector<SongCard*> Cards() const {
        std::vector<SongCard*> shown;
        for (SongCard* card : carousel_->GetGameObject().GetComponentsInChildren<SongCard>())
            if (card->Index() >= 0)
                shown.push_back(card);
        return shown;
    }
    // A shown card of the song with that title; null when none shows it.
    SongCard* CardOf(std::string_view title) const {
        for (SongCard* card : Cards())
            if (card->GetFields().songTitle->Text() == title)
                return card;
        return nullptr;
    }
    static std::string SpriteName(const Engine::Image& image) {
        const Engine::Sprite* sprite = image.GetSprite();
        return sprite != nullptr ? sprite->Name() : "";
    }
    // The picture a card's rank badge shows, or empty while the badge is hidden.
    static std::string Badge(SongCard& card) {
        const Engine::Image& rank = *card.GetFields().rank;
        return rank.GetGameObject().ActiveSelf() ? SpriteName(rank) : "";
    }
    // True when every shown card has that label behind its difficulty.
    bool AllLabelled(std::string_view label) const {
        const std::vector<SongCard*> cards = Cards();
        return !cards.empty() && std::ranges::all_of(cards, [label](SongCard* card) {
            return SpriteName(*card->GetFields().DifficultyLabelBG) == label;
        });
    }
};

// A new player opens on Illusion, sorted by rank (nobody has a record, so by id), on the first song.
// Switching to Reality rebuilds the list behind the fade, which takes no input meanwhile, and is
// remembered; switching to the current difficulty again does nothing.
TEST_F(SongSelectFlowTest, DifficultySwitchRebuildsBehindTheFadeAndIsRemembered) {
    ScrollManager& manager = Open();
    EXPECT_EQ(manager.Difficulty(), LevelDifficulty::Illusion);
    EXPECT_EQ(ListedIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(manager.RememberedSong(), 1);

    Named<Engine::Toggle>("Reality").SetIsOn(true);
    EXPECT_FALSE(Content().Interactable());
    EXPECT_FALSE(Content().BlocksRaycasts());
    Settle();
    EXPECT_TRUE(Content().Interactable());
    EXPECT_EQ(manager.Difficulty(), LevelDifficulty::Reality);
    EXPECT_EQ(ListedIds(), (std::vector<int>{1, 3, 5, 7}));
    EXPECT_EQ(Setting(SettingsPrefs::LastSelectedDifficulty), "1");

    manager.OnDifficultyToggle(LevelDifficulty::Reality, true);
    EXPECT_TRUE(Content().Interactable());
    manager.OnDifficultyToggle(LevelDifficulty::Illusion, false);
    EXPECT_TRUE(Content().Interactable());
    EXPECT_EQ(manager.Difficulty(), LevelDifficulty::Reality);
}

// The sort panel's keys: a second press of the current key flips the direction, another key keeps
// it; each choice is stored and the list follows.
TEST_F(SongSelectFlowTest, SortKeyPressedTwiceFlipsTheDirection) {
    ScrollManager& manager = Open();
    manager.ToggleSortPanel();
    Settle();
    struct Step {
        const char* button;
        const char* stored_key;
        const char* stored_descending;
        std::vector<int> ids;
    };
    const std::vector<Step> steps = {
        {"Sort Bpm", "Bpm", "0", {1, 2, 3, 4, 5, 6, 7}},
        {"Sort Bpm", "Bpm", "1", {7, 6, 5, 4, 3, 2, 1}},
        {"Sort Duration", "Duration", "1", {7, 6, 5, 4, 3, 2, 1}},
        {"Sort Duration", "Duration", "0", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        Named<Engine::Button>(step.button).OnClick().Raise();
        Settle();
        EXPECT_EQ(Setting(SettingsPrefs::SongSort), step.stored_key);
        EXPECT_EQ(Setting(SettingsPrefs::SongSortDescending), step.stored_descending);
        EXPECT_EQ(ListedIds(), step.ids);
    }
}

// The search keeps the songs whose title or artist holds the trimmed text, case ignored; one that
// matches nothing empties the carousel and forgets the song (the preview's end is heard in the
// preview mix suite); clearing it brings the list back on its first song.
TEST_F(SongSelectFlowTest, SearchFiltersTheCarousel) {
    ScrollManager& manager = Open();
    struct Case {
        const char* text;
        std::vector<int> ids;
        std::optional<std::int32_t> remembered;
    };
    const std::vector<Case> cases = {
        {"  song 3 ", {3}, 3},
        {"ARTIST 5", {5}, 5},
        {"no such song", {}, std::nullopt},
        {"", {1, 2, 3, 4, 5, 6, 7}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        manager.SetSearch(c.text);
        Settle();
        EXPECT_EQ(ListedIds(), c.ids);
        EXPECT_EQ(manager.RememberedSong(), c.remembered);
        EXPECT_EQ(carousel_->Context().SelectedIndex, c.ids.empty() ? -1 : 0);
    }
}

// Selecting a card shows its details; tapping the selected card starts a play of its chart of the
// current difficulty and remembers the song. While the play starts, Back and another start do
// nothing; when the change fails, song select is unlocked again and the failure is logged.
TEST_F(SongSelectFlowTest, SelectingAndStartingAPlay) {
    ScrollManager& manager = Open();
    Named<Engine::Toggle>("Reality").SetIsOn(true);
    Settle();
    carousel_->SelectCell(2, false);
    EXPECT_EQ(manager.RememberedSong(), 5);
    EXPECT_EQ(Named<Engine::Label>("Song Length").Text(), "5:00");
    EXPECT_EQ(Named<Engine::Label>("Song BPM").Text(), "150");

    carousel_->OnCellClicked(1);
    EXPECT_FALSE(manager.IsLeaving()) << "a neighbour only scrolls";
    carousel_->OnCellClicked(carousel_->Context().SelectedIndex);
    ASSERT_TRUE(manager.IsLeaving());
    const auto selection = GameFlow::GameplaySession::Selection();
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(selection->SongId, 3);
    EXPECT_EQ(selection->Difficulty, LevelDifficulty::Reality);
    EXPECT_EQ(selection->Title, "Song 3");
    EXPECT_EQ(selection->ChartPath, "song/hard");
    EXPECT_EQ(selection->AudioPath, "song3");
    EXPECT_EQ(selection->CoverPath, "song3");
    EXPECT_FLOAT_EQ(selection->LevelConstant, 8.0f);
    EXPECT_EQ(selection->NextScene, GameFlow::SceneNames::ResultScene);
    EXPECT_EQ(Setting(SettingsPrefs::LastSelectedSong), "3");
    EXPECT_FALSE(Named<Engine::Button>("Back").IsInteractable());

    Frames(10);
    manager.LeaveToMainScene();
    manager.StartPlay(0);
    Frames(10);
    EXPECT_TRUE(manager.IsLeaving());
    EXPECT_EQ(GameFlow::GameplaySession::Selection(), selection);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Info, "dropped"));

    gameplay_held_ = false;
    FramesUntil([&manager] { return !manager.IsLeaving(); });
    EXPECT_TRUE(Named<Engine::Button>("Back").IsInteractable());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Exception, "never gets ready"));
}

// A card shows the rank badge of its song's best record of the shown difficulty and hides it
// without one; every card's difficulty label follows the difficulty, also after a switch, when
// the same cards show other songs.
TEST_F(SongSelectFlowTest, CardsShowTheBestRecordsRankAndTheDifficultyLabel) {
    ASSERT_TRUE(GlobalManager::GlobalSongRecords::Instance().SavePlay(
        3, static_cast<std::int32_t>(LevelDifficulty::Illusion), 970000, 0.97f, 3.0f, 1));
    Open();
    FramesUntil([this] { return AllLabelled("DifficultyLabels/Illusion"); });
    ASSERT_NE(CardOf("Song 3"), nullptr);
    ASSERT_NE(CardOf("Song 1"), nullptr);
    FramesUntil([this] { return Badge(*CardOf("Song 3")) == kRankBadge; });
    EXPECT_EQ(CardOf("Song 3")->GetFields().bestScore->Text(), "0970000");
    EXPECT_EQ(Badge(*CardOf("Song 1")), "");
    EXPECT_EQ(CardOf("Song 1")->GetFields().rank->GetSprite(), nullptr);

    // Song 3 has no record on Reality.
    Named<Engine::Toggle>("Reality").SetIsOn(true);
    Settle();
    EXPECT_TRUE(AllLabelled("DifficultyLabels/Reality"));
    ASSERT_NE(CardOf("Song 3"), nullptr);
    EXPECT_EQ(Badge(*CardOf("Song 3")), "");
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "Difficulty label"));
}

// Coming back opens on the remembered song of the remembered difficulty at once, without the
// animated scroll.
TEST_F(SongSelectFlowTest, ReturningOpensOnTheRememberedSongWithoutScrolling) {
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::LastSelectedDifficulty, "1"));
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::LastSelectedSong, "5"));
    ScrollManager& manager = Open();
    EXPECT_EQ(manager.Difficulty(), LevelDifficulty::Reality);
    EXPECT_TRUE(Named<Engine::Toggle>("Reality").IsOn());
    EXPECT_EQ(manager.RememberedSong(), 5);
    EXPECT_EQ(carousel_->Context().SelectedIndex, 2);
    const Engine::Scroller& scroller = *Engine::Object::FindFirstObjectByType<Engine::Scroller>();
    EXPECT_FALSE(scroller.IsMoving());
    EXPECT_FLOAT_EQ(scroller.Position(), 2.0f);
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene

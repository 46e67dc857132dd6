#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/ui/UiTestSupport.h"
#include "scenes/song_select_scene/SongCard.h"
#include "scenes/song_select_scene/SongCardScroller.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using Utilities::Json::Entity::LevelMetadata::LevelDifficulty;

// Along the view: x from -960 to 960, full size only around the centre, faded in and out at the
// ends.
TEST(SongCardPlacement, PlacementTable) {
    struct Case {
        float p, x, scale, alpha;
    };
    const std::vector<Case> cases = {
        {-0.2f, -960.0f, 0.8f, 0.0f}, {0.0f, -960.0f, 0.8f, 0.0f}, {0.05f, -864.0f, 0.8f, 0.5f},
        {0.1f, -768.0f, 0.8f, 1.0f},  {0.3f, -384.0f, 0.8f, 1.0f}, {0.4f, -192.0f, 0.9f, 1.0f},
        {0.5f, 0.0f, 1.0f, 1.0f},     {0.6f, 192.0f, 0.9f, 1.0f},  {0.7f, 384.0f, 0.8f, 1.0f},
        {0.95f, 864.0f, 0.8f, 0.5f},  {1.0f, 960.0f, 0.8f, 0.0f},  {1.3f, 960.0f, 0.8f, 0.0f},
    };
    for (const Case& c : cases) {
        const SongCard::Placement placement = SongCard::PlacementAt(c.p);
        EXPECT_NEAR(placement.X, c.x, 1e-3f) << c.p;
        EXPECT_NEAR(placement.Scale, c.scale, 1e-5f) << c.p;
        EXPECT_NEAR(placement.Alpha, c.alpha, 1e-5f) << c.p;
    }
}

// The centred item is a true modulo on a looping view for every position, laps before the first
// item included, and a clamp on a bounded one; rounding is half to even.
TEST(SongCardCentring, CenteredIndexTable) {
    struct Case {
        float position;
        int count;
        bool looping;
        int index;
    };
    const std::vector<Case> cases = {
        {0.0f, 5, true, 0},   {2.4f, 5, true, 2},  {2.5f, 5, true, 2},  {3.5f, 5, true, 4},
        {4.6f, 5, true, 0},   {7.0f, 5, true, 2},  {-0.4f, 5, true, 0}, {-0.6f, 5, true, 4},
        {-1.0f, 5, true, 4},  {-5.0f, 5, true, 0}, {-6.2f, 5, true, 4}, {-12.6f, 5, true, 2},
        {-1.25f, 1, true, 0}, {-2.5f, 2, true, 0}, {-3.4f, 2, true, 1}, {-0.2f, 5, false, 0},
        {2.5f, 5, false, 2},  {9.0f, 5, false, 4}, {1.0f, 0, true, -1}, {1.0f, 0, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongCardScroller::CenteredIndex(c.position, c.count, c.looping), c.index)
            << c.position << " of " << c.count << (c.looping ? " looping" : " bounded");
    for (double p = -23.0; p < 23.0; p += 0.37) {
        const double folded = SongCardScroller::CircularPosition(p, 4);
        EXPECT_GE(folded, 0.0) << p;
        EXPECT_LT(folded, 4.0) << p;
        EXPECT_NEAR(std::remainder(folded - p, 4.0), 0.0, 1e-9) << p;
    }
}

SongCardItem Item(std::int32_t id, std::string title) {
    SongCardItem item;
    item.Id = id;
    item.Title = std::move(title);
    item.Artist = "Artist " + std::to_string(id);
    SongCardChart first;
    first.Difficulty = LevelDifficulty::Veritas;
    first.DisplayedDifficulty = "12";
    SongCardChart second = first;
    second.DisplayedDifficulty = "13";
    second.BestScore = 990000;
    item.Charts = {first, second};
    return item;
}

class SongCardScrollerTest : public Engine::Testing::UiTest {
  protected:
    // A looping carousel of five-card width whose cards have their labels, as the scene builds it.
    SongCardScroller& MakeCarousel() {
        // Built inactive and then activated, as a scene build wakes its objects once their fields are set.
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>("Song Cards");
        object.SetActive(false);
        Engine::Scroller& scroller = object.AddComponent<Engine::Scroller>();
        scroller.SetLooping(true);
        SongCardScroller& carousel = object.AddComponent<SongCardScroller>();
        carousel.SetCellInterval(0.2f);
        carousel.SetLooping(true);
        carousel.GetFields().scroller = &scroller;
        carousel.GetFields().cellTemplate.emplace("Tests/Song Card", []() -> Engine::GameObject& {
            Engine::GameObject& card_object = Engine::GameObject::Create<Engine::RectTransform>("Song Card");
            SongCard& card = card_object.AddComponent<SongCard>();
            SongCard::Fields& fields = card.GetFields();
            const auto label = [&card_object](std::string_view name) {
                Engine::GameObject& child =
                    Engine::GameObject::Create<Engine::RectTransform>(name, &card_object.GetTransform());
                return Engine::WeakHandle<Engine::Label>(child.AddComponent<Engine::Label>());
            };
            fields.songTitle = label("Title");
            fields.artist = label("Artist");
            fields.bestScore = label("Best Score");
            fields.bestAccuracy = label("Best Accuracy");
            fields.displayedDifficultyValue = label("Difficulty");
            fields.rectTransform = static_cast<Engine::RectTransform*>(&card_object.GetTransform());
            fields.canvasGroup = card_object.AddComponent<Engine::CanvasGroup>();
            return card_object;
        });
        scroller_ = &scroller;
        object.SetActive(true);
        return carousel;
    }

    static std::vector<SongCard*> ShownCards(SongCardScroller& carousel) {
        std::vector<SongCard*> shown;
        for (SongCard* card : carousel.GetGameObject().GetComponentsInChildren<SongCard>())
            if (card->Index() >= 0)
                shown.push_back(card);
        return shown;
    }

    Engine::Scroller* scroller_ = nullptr;
};

// Cards show the first chart of the difficulty (the one that plays), with zeros and no record;
// a jump selects at once and keeps the tick silent for a moment; clicking a neighbour selects it
// by scrolling, clicking the selected card asks for the start.
TEST_F(SongCardScrollerTest, SelectionClicksAndCards) {
    SongCardScroller& carousel = MakeCarousel();
    std::vector<int> selections, starts, ticks;
    carousel.SetSelectionChanged([&selections](int index) { selections.push_back(index); });
    carousel.StartRequested().Add([&starts](int index) { starts.push_back(index); });
    carousel.CenteredCellChanged().Add([&ticks](int index) { ticks.push_back(index); });
    carousel.SetDifficulty(LevelDifficulty::Veritas);
    carousel.SetItems({Item(10, "Ten"), Item(11, "Eleven"), Item(12, "Twelve"), Item(13, "Thirteen"),
                       Item(14, "Fourteen"), Item(15, "Fifteen")});
    carousel.SelectCell(2, false);
    EXPECT_EQ(selections, std::vector<int>{2});
    EXPECT_EQ(scroller_->Position(), 2.0f);
    Frames(1);
    EXPECT_TRUE(ticks.empty());

    const std::vector<SongCard*> shown = ShownCards(carousel);
    ASSERT_GE(shown.size(), 5u);
    int centred = 0;
    for (SongCard* card : shown) {
        if (card->Index() != 2)
            continue;
        ++centred;
        EXPECT_EQ(card->GetFields().songTitle->Text(), "Twelve");
        EXPECT_EQ(card->GetFields().displayedDifficultyValue->Text(), "12");
        EXPECT_EQ(card->GetFields().bestScore->Text(), "0000000");
        EXPECT_EQ(card->GetFields().bestAccuracy->Text(), "000.00%");
        EXPECT_EQ(card->GetFields().rectTransform->LocalScale().x, 1.0f);
    }
    EXPECT_EQ(centred, 1);

    carousel.OnCellClicked(3);
    EXPECT_EQ(selections, (std::vector<int>{2, 3}));
    EXPECT_TRUE(starts.empty());
    Frames(30);
    EXPECT_NEAR(scroller_->Position(), 3.0f, 1e-4f);
    EXPECT_EQ(ticks, std::vector<int>{3});
    carousel.OnCellClicked(3);
    EXPECT_EQ(starts, std::vector<int>{3});
    carousel.OnCellClicked(6);
    EXPECT_EQ(selections, (std::vector<int>{2, 3}));

    // An empty list leaves nothing selected or centred.
    carousel.SetItems({});
    carousel.OnScrollPositionChanged(0.0f);
    EXPECT_TRUE(ShownCards(carousel).empty() || !ShownCards(carousel).front()->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Lumivane::Scenes::SongSelectScene

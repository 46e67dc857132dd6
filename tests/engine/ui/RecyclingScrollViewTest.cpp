#include <algorithm>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Scroller.h"

namespace Engine::Testing {
namespace {

struct CardContext {
    std::vector<std::string> journal;
};

class Card final : public RecyclingCell<int, CardContext> {
  public:
    void UpdateContent(const int& item) override {
        Context().journal.push_back("show " + std::to_string(item));
    }
    void UpdatePosition(float position) override { last_position = position; }
    float last_position = -1.0f;
};

class Carousel final : public RecyclingScrollView<int, CardContext> {
  public:
    int made = 0;

  protected:
    Cell& MakeCell() override {
        ++made;
        GameObject& object = GameObject::Create<RectTransform>("Card", &GetTransform());
        return Adopt(object.AddComponent<Card>());
    }
};

class RecyclingScrollViewTest : public UiTest {
  protected:
    Carousel& MakeCarousel(bool looping) {
        GameObject& object = GameObject::Create<RectTransform>("Carousel");
        Carousel& view = object.AddComponent<Carousel>();
        view.SetCellInterval(0.25f);
        view.SetLooping(looping);
        view.UpdateContents({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        return view;
    }

    // The items of the shown cells with their view positions, in item order.
    static std::vector<std::pair<int, float>> Shown(Carousel& view) {
        std::vector<std::pair<int, float>> shown;
        for (Card* card : view.GetGameObject().GetComponentsInChildren<Card>())
            shown.emplace_back(card->Index(), card->last_position);
        std::sort(shown.begin(), shown.end(), [](auto a, auto b) { return a.second < b.second; });
        return shown;
    }
};

// Only the cells in view exist and show items; moving by one item hands one cell a new item and
// moves the others; a looping view wraps the indices.
TEST_F(RecyclingScrollViewTest, ShowsAndRecyclesCells) {
    Carousel& view = MakeCarousel(false);
    EXPECT_EQ(Shown(view), (std::vector<std::pair<int, float>>{{0, 0.5f}, {1, 0.75f}, {2, 1.0f}}));
    EXPECT_EQ(view.made, 5);
    view.Context().journal.clear();
    view.UpdatePosition(1.0f);
    EXPECT_EQ(Shown(view),
              (std::vector<std::pair<int, float>>{{0, 0.25f}, {1, 0.5f}, {2, 0.75f}, {3, 1.0f}}));
    EXPECT_EQ(view.Context().journal, (std::vector<std::string>{"show 3"}));
    view.UpdatePosition(1.5f);
    EXPECT_EQ(Shown(view),
              (std::vector<std::pair<int, float>>{{0, 0.125f}, {1, 0.375f}, {2, 0.625f}, {3, 0.875f}}));
    EXPECT_EQ(view.made, 5);

    Carousel& loop = MakeCarousel(true);
    EXPECT_EQ(Shown(loop),
              (std::vector<std::pair<int, float>>{{8, 0.0f}, {9, 0.25f}, {0, 0.5f}, {1, 0.75f}, {2, 1.0f}}));
    loop.Context().journal.clear();
    loop.Refresh();
    EXPECT_EQ(loop.Context().journal.size(), 5u);
}

// A drag moves the position one item per cell size, the release settles on the nearest item and
// reports it; ScrollTo glides and reports; a bounded scroller stops at its ends, a looping one
// reports indices modulo the count.
TEST_F(RecyclingScrollViewTest, ScrollerDragsSnapsAndScrolls) {
    EventSystem& events = GameObject::Create("EventSystem").AddComponent<EventSystem>();
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& area = MakeRect("Scroller", canvas.GetTransform(), {0, 0}, {1920, 400});
    area.GetGameObject().AddComponent<Graphic>().SetColor(Color::Clear());
    Scroller& scroller = area.GetGameObject().AddComponent<Scroller>();
    scroller.SetCellSize(200);
    scroller.SetTotalCount(10);
    std::vector<int> selections;
    scroller.OnSelectionChanged().Add([&](int index) { selections.push_back(index); });
    Frames(1);

    UpdateCanvases();
    events.QueuePointer({1, {1000, 540}, PointerPhase::Down});
    events.QueuePointer({1, {1000 - 20, 540}, PointerPhase::Move});
    events.QueuePointer({1, {1000 - 430, 540}, PointerPhase::Move});
    events.QueuePointer({1, {1000 - 430, 540}, PointerPhase::Up});
    events.ProcessQueued();
    EXPECT_NEAR(scroller.Position(), 2.15f, 1e-4f);
    Frames(30);
    EXPECT_FLOAT_EQ(scroller.Position(), 2.0f);
    EXPECT_EQ(selections, (std::vector<int>{2}));

    scroller.ScrollTo(20, 0.35f);
    Frames(30);
    EXPECT_FLOAT_EQ(scroller.Position(), 9.0f);
    scroller.JumpTo(-3);
    EXPECT_FLOAT_EQ(scroller.Position(), 0.0f);

    scroller.SetLooping(true);
    scroller.ScrollTo(-1, 0);
    EXPECT_FLOAT_EQ(scroller.Position(), -1.0f);
    EXPECT_EQ(selections, (std::vector<int>{2, 9, 9}));
}

}  // namespace
}  // namespace Engine::Testing

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"

namespace Engine::Testing {
namespace {

using Journal = std::vector<std::string>;

// Notes every press, hover and click event it receives as "<object> <event>".
class PointerRecorder : public Component,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler {
  public:
    explicit PointerRecorder(Journal& journal) : journal_(journal) {}

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

  protected:
    void Note(const std::string& what) { journal_.push_back(GetGameObject().Name() + " " + what); }

  private:
    Journal& journal_;
};

// A recorder that also handles its own drags (as a slider does), noting where each drag is.
class DragRecorder final : public PointerRecorder,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
  public:
    using PointerRecorder::PointerRecorder;
    void OnBeginDrag(PointerEventData&) override { Note("begin drag"); }
    void OnDrag(PointerEventData& event) override {
        Note("drag " + std::to_string(static_cast<int>(event.position.x)));
    }
    void OnEndDrag(PointerEventData&) override { Note("end drag"); }
};

// Only the drag events, for a parent that scrolls.
class DragOnly final : public Component,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
  public:
    explicit DragOnly(Journal& journal) : journal_(journal) {}
    void OnBeginDrag(PointerEventData&) override {
        journal_.push_back(GetGameObject().Name() + " begin drag");
    }
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override { journal_.push_back(GetGameObject().Name() + " end drag"); }

  private:
    Journal& journal_;
};

class EventSystemTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        events_ = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
    }

    Graphic& MakeGraphic(std::string_view name, Transform& parent, Vector2 position, Vector2 size) {
        RectTransform& rect = MakeRect(name, parent, position, size);
        return rect.GetGameObject().AddComponent<Graphic>();
    }

    // Queues the samples and handles them, as one frame does.
    void Run(std::initializer_list<PointerSample> samples) {
        UpdateCanvases();
        for (const PointerSample& sample : samples)
            events_->QueuePointer(sample);
        events_->ProcessQueued();
    }

    std::string HitName(Vector2 point) {
        UpdateCanvases();
        GameObject* hit = events_->RaycastTop(point);
        return hit != nullptr ? std::string(hit->Name()) : "none";
    }

    EventSystem* events_ = nullptr;
    Journal journal_;
};

// The top hit is the later sibling, on the canvas of the higher sorting order; graphics that are
// no raycast targets, under a group that lets raycasts through, or clipped by a mask are passed
// over; canvases without a raycaster are never hit.
TEST_F(EventSystemTest, RaycastFindsTheTopTarget) {
    Canvas& low = MakeCanvas("Low", 0);
    Canvas& high = MakeCanvas("High", 5);
    Canvas& deaf = MakeCanvas("Deaf", 10);
    deaf.GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    MakeGraphic("Deaf Cover", deaf.GetTransform(), {0, 0}, {1920, 1080});
    // Screen centre is (960, 540); canvas positions are relative to it.
    MakeGraphic("Low Back", low.GetTransform(), {0, 0}, {400, 400});
    MakeGraphic("Low Front", low.GetTransform(), {100, 0}, {200, 200});
    Graphic& high_panel = MakeGraphic("High Panel", high.GetTransform(), {-300, 0}, {200, 200});
    Graphic& decoration = MakeGraphic("Decoration", high.GetTransform(), {-300, 0}, {100, 100});
    decoration.SetRaycastTarget(false);
    RectTransform& see_through = MakeRect("See Through", high.GetTransform(), {300, 300}, {200, 200});
    see_through.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    MakeGraphic("Ghost", see_through, {0, 0}, {200, 200});
    RectTransform& viewport = MakeRect("Viewport", high.GetTransform(), {-300, -300}, {100, 100});
    viewport.GetGameObject().AddComponent<RectMask>();
    MakeGraphic("Clipped Content", viewport, {0, 0}, {300, 300});

    struct Case {
        Vector2 point;
        const char* expected;
    } cases[] = {
        {{800, 540}, "Low Back"}, {{1060, 540}, "Low Front"},      {{660, 540}, "High Panel"},
        {{1260, 840}, "none"},    {{660, 240}, "Clipped Content"}, {{660 + 100, 240}, "none"},
        {{100, 100}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitName(c.point), c.expected) << c.point.x << ", " << c.point.y;

    high_panel.GetGameObject().SetActive(false);
    EXPECT_EQ(HitName({660, 540}), "none");
}

// Each row is one pointer gesture over a button ("Button") inside a panel ("Panel") on an
// otherwise empty screen, and the events it produces in order.
TEST_F(EventSystemTest, GesturesProduceEventSequences) {
    const Vector2 on{960, 540};
    const Vector2 beside{960 + 60, 540};  // on the panel, off the button
    const Vector2 off{100, 100};
    struct Case {
        const char* gesture;
        int pointer;
        std::vector<PointerSample> samples;
        Journal expected;
    };
    const int mouse = PointerEventData::kMouse;
    const std::vector<Case> cases = {
        {"hover in and out",
         mouse,
         {{mouse, on, PointerPhase::Move},
          {mouse, beside, PointerPhase::Move},
          {mouse, off, PointerPhase::Move}},
         {"Button enter", "Panel enter", "Button exit", "Panel exit"}},
        {"mouse click",
         mouse,
         {{mouse, on, PointerPhase::Down}, {mouse, on, PointerPhase::Up}},
         {"Button enter", "Panel enter", "Button down", "Button up", "Button click"}},
        {"release elsewhere",
         mouse,
         {{mouse, on, PointerPhase::Down}, {mouse, off, PointerPhase::Move}, {mouse, off, PointerPhase::Up}},
         {"Button enter", "Panel enter", "Button down", "Button exit", "Panel exit", "Button up"}},
        {"touch tap leaves on release",
         3,
         {{3, on, PointerPhase::Down}, {3, on, PointerPhase::Up}},
         {"Button enter", "Panel enter", "Button down", "Button up", "Button click", "Button exit",
          "Panel exit"}},
        {"canceled touch",
         4,
         {{4, on, PointerPhase::Down}, {4, on, PointerPhase::Cancel}},
         {"Button enter", "Panel enter", "Button down", "Button up", "Button exit", "Panel exit"}},
        {"drag below the threshold still clicks",
         mouse,
         {{mouse, on, PointerPhase::Down},
          {mouse, on + Vector2{5, 0}, PointerPhase::Move},
          {mouse, on + Vector2{5, 0}, PointerPhase::Up}},
         {"Button enter", "Panel enter", "Button down", "Button up", "Button click"}},
    };
    for (const Case& c : cases) {
        Canvas& canvas = MakeCanvas("Canvas");
        Graphic& panel = MakeGraphic("Panel", canvas.GetTransform(), {0, 0}, {200, 200});
        panel.GetGameObject().AddComponent<PointerRecorder>(journal_);
        Graphic& button = MakeGraphic("Button", panel.GetTransform(), {0, 0}, {50, 50});
        button.GetGameObject().AddComponent<PointerRecorder>(journal_);
        journal_.clear();
        for (const PointerSample& sample : c.samples)
            Run({sample});
        EXPECT_EQ(journal_, c.expected) << c.gesture;
        // Moving the mouse away ends any hover before the next row.
        Run({{mouse, off, PointerPhase::Move}});
        Object::DestroyImmediate(canvas.GetGameObject());
    }
}

// A drag past the threshold on a button inside a scrolling parent goes to the parent: the
// button's press ends without a click. A handler of its own drag (a slider) keeps the press and
// is clicked when released over itself.
TEST_F(EventSystemTest, DragBeyondTheThresholdGoesToTheDragHandler) {
    Canvas& canvas = MakeCanvas("Canvas");
    Graphic& scroll = MakeGraphic("Scroll", canvas.GetTransform(), {0, 0}, {600, 200});
    scroll.GetGameObject().AddComponent<DragOnly>(journal_);
    Graphic& button = MakeGraphic("Button", scroll.GetTransform(), {0, 0}, {100, 100});
    auto& recorder = button.GetGameObject().AddComponent<PointerRecorder>(journal_);
    const Vector2 start{960, 540};
    const int finger = 1;
    Run({{finger, start, PointerPhase::Down}});
    Run({{finger, start + Vector2{30, 0}, PointerPhase::Move}});
    Run({{finger, start + Vector2{30, 0}, PointerPhase::Up}});
    EXPECT_EQ(journal_, (Journal{"Button enter", "Button down", "Scroll begin drag", "Button up",
                                 "Scroll end drag", "Button exit"}));

    journal_.clear();
    recorder.SetEnabled(false);
    Graphic& handle = MakeGraphic("Handle", scroll.GetTransform(), {-200, 0}, {100, 100});
    handle.GetGameObject().AddComponent<DragRecorder>(journal_);
    const Vector2 grab{760, 540};
    Run({{finger, grab, PointerPhase::Down}});
    Run({{finger, grab + Vector2{12, 0}, PointerPhase::Move},
         {finger, grab + Vector2{40, 0}, PointerPhase::Move}});
    Run({{finger, grab + Vector2{40, 0}, PointerPhase::Up}});
    EXPECT_EQ(journal_,
              (Journal{"Handle enter", "Handle down", "Handle begin drag", "Handle drag 772",
                       "Handle drag 800", "Handle up", "Handle click", "Handle end drag", "Handle exit"}));
}

// Fingers are tracked apart: two pressed at once each get their own press and click.
TEST_F(EventSystemTest, TouchesAreIndependent) {
    Canvas& canvas = MakeCanvas("Canvas");
    Graphic& left = MakeGraphic("Left", canvas.GetTransform(), {-200, 0}, {100, 100});
    left.GetGameObject().AddComponent<PointerRecorder>(journal_);
    Graphic& right = MakeGraphic("Right", canvas.GetTransform(), {200, 0}, {100, 100});
    right.GetGameObject().AddComponent<PointerRecorder>(journal_);
    Run({{1, {760, 540}, PointerPhase::Down}, {2, {1160, 540}, PointerPhase::Down}});
    EXPECT_TRUE(events_->IsPointerOverGameObject(1));
    EXPECT_FALSE(events_->IsPointerOverGameObject(PointerEventData::kMouse));
    Run({{2, {1160, 540}, PointerPhase::Up}, {1, {760, 540}, PointerPhase::Up}});
    EXPECT_EQ(journal_, (Journal{"Left enter", "Left down", "Right enter", "Right down", "Right up",
                                 "Right click", "Right exit", "Left up", "Left click", "Left exit"}));
    EXPECT_FALSE(events_->IsPointerOverGameObject(1));
}

// A press is reported for the frame whose event system update handled it, with its position,
// whether or not it hit anything; a frame without a new press (moves and releases only) reports
// none.
TEST_F(EventSystemTest, ReportsThePressOfThisFrame) {
    EXPECT_FALSE(events_->WasPointerPressedThisFrame());
    events_->QueuePointer({PointerEventData::kMouse, {300, 200}, PointerPhase::Down});
    Frames(1);
    EXPECT_TRUE(events_->WasPointerPressedThisFrame());
    EXPECT_EQ(events_->LastPressPosition(), (Vector2{300, 200}));
    events_->QueuePointer({PointerEventData::kMouse, {300, 200}, PointerPhase::Up});
    Frames(1);
    EXPECT_FALSE(events_->WasPointerPressedThisFrame());
    events_->QueuePointer({1, {40, 50}, PointerPhase::Down});
    Frames(1);
    EXPECT_TRUE(events_->WasPointerPressedThisFrame());
    EXPECT_EQ(events_->LastPressPosition(), (Vector2{40, 50}));
    Frames(1);
    EXPECT_FALSE(events_->WasPointerPressedThisFrame());
}

}  // namespace
}  // namespace Engine::Testing

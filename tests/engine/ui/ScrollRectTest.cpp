/*
 * Drives a vertical scroll view with synthetic pointer events and checks where its content ends
 * up. The fixture builds the viewport and list, and Drag sends a whole gesture through the event
 * system. The tests then compare the content's anchored y, the normalised position and the
 * velocity, with inertia off for exact offsets and on for the glide.
 */
#include "UiTestSupport.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace Engine::Testing {
namespace {

// A 400 × 400 viewport over a 400 × 1000 list anchored at its top, as a vertical menu is built.
class ScrollRectTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        events_ = &GameObject::Create("EventSystem").AddComponent<EventSystem>();
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& viewport = MakeRect("Viewport", canvas.GetTransform(), {0, 0}, {400, 400});
        viewport.GetGameObject().AddComponent<Graphic>();
        viewport.GetGameObject().AddComponent<RectMask>();
        scroll_ = &viewport.GetGameObject().AddComponent<ScrollRect>();
        // Anchor and pivot both sit at the top centre, so anchored y is 0 with the list at its top
        // and grows to 1000 - 400 = 600 at its bottom.
        content_ = &MakeRect("Content", viewport, {0, 0}, {400, 1000}, {0.5f, 1}, {0.5f, 1});
        scroll_->SetContent(content_);
        scroll_->SetAxes(false, true);
        scroll_->OnValueChanged().Add([this](Vector2 position) { positions_.push_back(position.y); });
        Frames(1);
    }

    // Layout is updated before the events are queued. The press must land inside the viewport,
    // which spans y 340 to 740 on the 1080-high screen, though later moves may leave it. The
    // 11-unit first step counts towards the total, so 500 to 800 scrolls by 300.
    void Drag(float from_y, float to_y) {
        UpdateCanvases();
        events_->QueuePointer({1, {960, from_y}, PointerPhase::Down});
        events_->QueuePointer({1, {960, from_y + (to_y > from_y ? 11.0f : -11.0f)}, PointerPhase::Move});
        events_->QueuePointer({1, {960, to_y}, PointerPhase::Move});
        events_->QueuePointer({1, {960, to_y}, PointerPhase::Up});
        events_->ProcessQueued();
    }

    EventSystem* events_ = nullptr;
    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
    std::vector<float> positions_;
};

// The list starts at its top (normalised y 1), follows a drag, and stops at its ends.
TEST_F(ScrollRectTest, DragMovesTheContentWithinItsEnds) {
    scroll_->SetInertia(false);
    EXPECT_NEAR(scroll_->NormalizedPosition().y, 1.0f, 1e-4f);
    Drag(500, 800);
    EXPECT_NEAR(content_->AnchoredPosition().y, 300.0f, 1e-3f);
    EXPECT_NEAR(scroll_->NormalizedPosition().y, 0.5f, 1e-4f);
    // 300 + 500 would be 800, so this drag is held at 600.
    Drag(500, 1000);
    EXPECT_NEAR(content_->AnchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_NEAR(scroll_->NormalizedPosition().y, 0.0f, 1e-4f);
    Drag(700, 100);
    EXPECT_NEAR(content_->AnchoredPosition().y, 0.0f, 1e-3f);
    ASSERT_FALSE(positions_.empty());
    EXPECT_NEAR(positions_.back(), 1.0f, 1e-4f);

    // Normalised y runs opposite to the offset: (1 - 0.25) * 600 = 450.
    scroll_->SetNormalizedPosition({0, 0.25f});
    EXPECT_NEAR(content_->AnchoredPosition().y, 450.0f, 1e-3f);
}

// A released drag glides on, slowing every frame, and stops at the end it reaches.
TEST_F(ScrollRectTest, ReleasedDragGlidesAndStopsAtTheEnd) {
    Drag(500, 700);
    const float released_at = content_->AnchoredPosition().y;
    EXPECT_GT(scroll_->Velocity().y, 0.0f);
    Frames(1);
    const float first_step = content_->AnchoredPosition().y - released_at;
    EXPECT_GT(first_step, 0.0f);
    const float before = content_->AnchoredPosition().y;
    Frames(1);
    EXPECT_LT(content_->AnchoredPosition().y - before, first_step);
    // The drag covered 200, leaving at most 400 to glide; 600 frames is a generous allowance, not
    // a measured duration.
    Frames(600);
    EXPECT_NEAR(content_->AnchoredPosition().y, 600.0f, 1e-3f);
    EXPECT_EQ(scroll_->Velocity().y, 0.0f);
}

}  // namespace
}  // namespace Engine::Testing

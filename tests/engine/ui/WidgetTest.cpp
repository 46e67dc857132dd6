#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine::Testing {
namespace {

class WidgetTest : public WidgetTestBase {};

// Group alphas multiply down the tree up to a group that ignores its parents, and reach the
// canvas's draw list; a disabled group counts for nothing.
TEST_F(WidgetTest, CanvasGroupAlphaCombines) {
    RectTransform& outer = MakeRect("Outer", canvas_->GetTransform(), {0, 0}, {100, 100});
    CanvasGroup& outer_group = outer.GetGameObject().AddComponent<CanvasGroup>();
    outer_group.SetAlpha(0.5f);
    RectTransform& inner = MakeRect("Inner", outer, {0, 0}, {100, 100});
    CanvasGroup& inner_group = inner.GetGameObject().AddComponent<CanvasGroup>();
    inner_group.SetAlpha(0.5f);
    Graphic& graphic = inner.GetGameObject().AddComponent<Graphic>();
    struct Case {
        bool ignore_parents;
        bool inner_enabled;
        float expected;
    } cases[] = {{false, true, 0.25f}, {true, true, 0.5f}, {false, false, 0.5f}};
    for (const Case& c : cases) {
        inner_group.SetIgnoreParentGroups(c.ignore_parents);
        inner_group.SetEnabled(c.inner_enabled);
        UpdateCanvases();
        ASSERT_EQ(canvas_->DrawList().size(), 1u);
        EXPECT_EQ(canvas_->DrawList()[0].graphic, &graphic);
        EXPECT_FLOAT_EQ(canvas_->DrawList()[0].alpha, c.expected);
        EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(inner), c.expected);
    }
    outer_group.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(outer_group.Alpha(), 1.0f);
}

// A button clicks only while it and every group above it are interactable, and shows the
// disabled tint meanwhile; a group that stops blocking raycasts lets the tap through.
TEST_F(WidgetTest, ButtonRespectsCanvasGroups) {
    RectTransform& panel = MakeRect("Panel", canvas_->GetTransform(), {0, 0}, {400, 400});
    CanvasGroup& group = panel.GetGameObject().AddComponent<CanvasGroup>();
    Button& button = MakeWidget<Button>("Button", panel, {0, 0}, {100, 100});
    int clicks = 0;
    button.OnClick().Add([&] { ++clicks; });
    struct Case {
        bool interactable;
        bool blocks;
        bool button_interactable;
        int expected_clicks;
        Selectable::SelectionState state;
    } cases[] = {
        {true, true, true, 1, Selectable::SelectionState::Normal},
        {false, true, true, 0, Selectable::SelectionState::Disabled},
        {true, false, true, 0, Selectable::SelectionState::Normal},
        {true, true, false, 0, Selectable::SelectionState::Disabled},
    };
    for (const Case& c : cases) {
        clicks = 0;
        group.SetInteractable(c.interactable);
        group.SetBlocksRaycasts(c.blocks);
        button.SetInteractable(c.button_interactable);
        Tap({960, 540});
        app_->RunFrame();
        EXPECT_EQ(clicks, c.expected_clicks);
        EXPECT_EQ(button.CurrentState(), c.state);
        const Color expected_tint = c.state == Selectable::SelectionState::Disabled ? button.Colors().disabled
                                                                                    : button.Colors().normal;
        EXPECT_EQ(button.TargetGraphic()->Tint(), expected_tint);
    }
}

// A click flips a toggle and reports it; the silent setter reports nothing; the check graphic
// shows only while on.
TEST_F(WidgetTest, ToggleFlipsOnClick) {
    Toggle& toggle = MakeWidget<Toggle>("Toggle", canvas_->GetTransform(), {0, 0}, {100, 100});
    Graphic& check =
        MakeRect("Check", toggle.GetTransform(), {0, 0}, {50, 50}).GetGameObject().AddComponent<Graphic>();
    check.SetRaycastTarget(false);
    toggle.SetCheckGraphic(&check);
    std::vector<bool> changes;
    toggle.OnValueChanged().Add([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(check.Enabled());
    Tap({960, 540});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    Tap({960, 540});
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

// Pressing along a slider sets the value at the pointer, rounded for whole numbers and mirrored
// for right-to-left; the fill and handle follow.
TEST_F(WidgetTest, SliderFollowsThePointer) {
    Slider& slider = MakeWidget<Slider>("Slider", canvas_->GetTransform(), {0, 0}, {400, 40});
    GameObject& fill_object = GameObject::Create<RectTransform>("Fill", &slider.GetTransform());
    auto& fill = static_cast<RectTransform&>(fill_object.GetTransform());
    fill.SetSizeDelta({0, 0});
    slider.SetFillRect(&fill);
    std::vector<float> changes;
    slider.OnValueChanged().Add([&](float value) { changes.push_back(value); });
    // The slider spans x 760..1160 on screen; a drag may leave it and clamps.
    struct Case {
        float press_x;
        float drag_x;  // 0: no drag
        Slider::Direction direction;
        bool whole;
        float expected;
    } cases[] = {
        {760 + 100, 0, Slider::Direction::LeftToRight, false, 0.25f},
        {760 + 300, 0, Slider::Direction::RightToLeft, false, 0.25f},
        {760 + 130, 0, Slider::Direction::LeftToRight, true, 0.0f},
        {760 + 340, 1260, Slider::Direction::LeftToRight, false, 1.0f},
    };
    for (const Case& c : cases) {
        slider.SetDirection(c.direction);
        slider.SetWholeNumbers(c.whole);
        UpdateCanvases();
        events_->QueuePointer({1, {c.press_x, 540}, PointerPhase::Down});
        if (c.drag_x != 0)
            events_->QueuePointer({1, {c.drag_x, 540}, PointerPhase::Move});
        events_->QueuePointer({1, {c.drag_x != 0 ? c.drag_x : c.press_x, 540}, PointerPhase::Up});
        events_->ProcessQueued();
        EXPECT_FLOAT_EQ(slider.Value(), c.expected) << c.press_x;
    }
    slider.SetDirection(Slider::Direction::LeftToRight);
    slider.SetWholeNumbers(false);
    slider.SetValueWithoutNotify(0.75f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.0f);
    slider.SetRange(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
    // Unchanged values are not reported; turning whole numbers on rounds 0.25 down at once.
    const std::vector<float> expected_changes{0.25f, 0.0f, 0.85f, 1.0f, 0.5f};
    ASSERT_EQ(changes.size(), expected_changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i)
        EXPECT_NEAR(changes[i], expected_changes[i], 1e-5f) << i;
}

// A label's mesh holds one quad per visible glyph in its colour; its preferred width sizes it in
// a layout group that controls widths; a mask above it clips its draw entry.
TEST_F(WidgetTest, LabelMeshesAndSizesItsText) {
    RectTransform& row = MakeRect("Row", canvas_->GetTransform(), {0, 0}, {1000, 100});
    row.GetGameObject().AddComponent<RectMask>().SetSoftness({24, 0});
    LayoutGroup& group = row.GetGameObject().AddComponent<LayoutGroup>();
    group.SetAxis(LayoutGroup::Axis::Horizontal);
    group.SetChildControlsSize(true, false);
    RectTransform& rect = MakeRect("Title", row, {0, 0}, {10, 50});
    Label& label = rect.GetGameObject().AddComponent<Label>();
    ASSERT_NE(label.GetFont(), nullptr);
    label.SetWrapping(false);
    label.SetColor({1, 0.5f, 0, 1});
    label.SetText("Song 中文 日本語");
    UpdateCanvases();
    EXPECT_NEAR(rect.Size().x, label.PreferredWidth(), 1e-3f);
    EXPECT_GT(rect.Size().x, 100.0f);
    const VertexHelper& mesh = label.GetMesh();
    EXPECT_EQ(mesh.Vertices().size(), 4u * 9u);
    EXPECT_EQ(mesh.Vertices()[0].color, Color32::FromColor({1, 0.5f, 0, 1}));
    ASSERT_EQ(canvas_->DrawList().size(), 1u);
    EXPECT_TRUE(canvas_->DrawList()[0].clip.enabled);
    ExpectNear(canvas_->DrawList()[0].clip.softness, {24, 0});

    // The same text again changes nothing and rebuilds nothing.
    const UIVertex* storage = mesh.Vertices().data();
    label.SetText("Song 中文 日本語");
    EXPECT_EQ(label.GetMesh().Vertices().data(), storage);
}

}  // namespace
}  // namespace Engine::Testing

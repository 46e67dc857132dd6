#include "UiTestSupport.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine::Testing {
namespace {

using RectTransformTest = UiTest;

// Each row places a child in a 400 × 200 parent (pivot at its centre) by anchors, pivot, size
// delta and anchored position, and gives the child's local position and size.
TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        Vector2 anchor_min, anchor_max, pivot, size_delta, anchored;
        Vector2 expected_local, expected_size;
    } cases[] = {
        // Centred point anchor: the pivot sits at the parent's centre plus the offset.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -5}, {10, -5}, {100, 50}},
        // Stretched: the size is the parent's plus the delta.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {0, 0}, {380, 190}},
        // Right edge, pivot right (the FPS text): x measured in from the right edge.
        {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {380, 120}, {-16, 0}, {184, 0}, {380, 120}},
        // Bottom-left corner with pivot bottom-left.
        {{0, 0}, {0, 0}, {0, 0}, {30, 30}, {5, 5}, {-195, -95}, {30, 30}},
        // Stretched horizontally along the top edge, pivot at the top.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, -10}, {0, 90}, {400, 40}},
        // Anchor box with the pivot off-centre: the reference point moves with the pivot.
        {{0.25f, 0}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {-100, -100}, {200, 200}},
    };
    GameObject& parent_object = GameObject::Create<RectTransform>("Parent");
    auto& parent = static_cast<RectTransform&>(parent_object.GetTransform());
    parent.SetSizeDelta({400, 200});
    for (const Case& c : cases) {
        GameObject& child_object = GameObject::Create<RectTransform>("Child", &parent);
        auto& child = static_cast<RectTransform&>(child_object.GetTransform());
        child.SetAnchorsAndPivot(c.anchor_min, c.anchor_max, c.pivot);
        child.SetSizeDelta(c.size_delta);
        child.SetAnchoredPosition(c.anchored);
        SCOPED_TRACE(testing::Message()
                     << "anchors (" << c.anchor_min.x << ", " << c.anchor_min.y << ")-(" << c.anchor_max.x
                     << ", " << c.anchor_max.y << ") pivot (" << c.pivot.x << ", " << c.pivot.y << ")");
        ExpectNear({child.LocalPosition().x, child.LocalPosition().y}, c.expected_local);
        ExpectNear(child.Size(), c.expected_size);
        ExpectNear(child.GetRect().Min(), -Vector2::Scale(c.pivot, c.expected_size));
    }
}

// Resizing a parent moves and resizes its anchored children at once, and the canvas update
// rewrites positions for children moved under a new parent.
TEST_F(RectTransformTest, ParentChangesFollowDown) {
    GameObject& parent_object = GameObject::Create<RectTransform>("Parent");
    auto& parent = static_cast<RectTransform&>(parent_object.GetTransform());
    parent.SetSizeDelta({400, 200});
    RectTransform& corner = MakeRect("Corner", parent, {0, 0}, {10, 10}, {1, 1}, {1, 1});
    GameObject& stretch_object = GameObject::Create<RectTransform>("Stretch", &parent);
    auto& stretch = static_cast<RectTransform&>(stretch_object.GetTransform());
    stretch.StretchToParent();

    parent.SetSizeDelta({800, 100});
    ExpectNear({corner.LocalPosition().x, corner.LocalPosition().y}, {400, 50});
    ExpectNear(stretch.Size(), {800, 100});
    stretch.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    ExpectNear(stretch.Size(), {300, 100});
    ExpectNear(stretch.SizeDelta(), {-500, 0});
}

// The scale factor blends fitting the width and the height of the 1920 × 1080 reference.
TEST_F(RectTransformTest, CanvasScalerMatchesWidthOrHeight) {
    struct Case {
        Vector2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1920, 1080}, 0.5f, 1.0f},       {{3840, 2160}, 0.5f, 2.0f}, {{1280, 720}, 0.0f, 2.0f / 3.0f},
        {{2400, 1080}, 0.0f, 1.25f},      {{2400, 1080}, 1.0f, 1.0f}, {{3840, 1080}, 0.5f, 1.41421356f},
        {{1920, 540}, 0.5f, 0.70710678f}, {{0, 0}, 0.5f, 1.0f},
    };
    GameObject& object = GameObject::Create("Scaler");
    CanvasScaler& scaler = object.AddComponent<CanvasScaler>();
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
}

// A scaled canvas keeps a 1920 × 1080 layout on a 4K screen: its children land in screen pixels
// at twice their layout positions.
TEST_F(RectTransformTest, CanvasFitsTheScreen) {
    Canvas& canvas = MakeCanvas("Canvas", 0, true);
    RectTransform& fps =
        MakeRect("FPS Text", canvas.GetTransform(), {-16, 0}, {380, 120}, {1, 0.5f}, {1, 0.5f});
    UpdateCanvases({3840, 2160});
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    ExpectNear(canvas.GetRectTransform().Size(), {1920, 1080});
    const std::array<Vector3, 4> corners = fps.GetWorldCorners();
    ExpectNear({corners[0].x, corners[0].y}, {3840 - 32 - 760, 1080 - 120});
    ExpectNear({corners[2].x, corners[2].y}, {3840 - 32, 1080 + 120});
}

// A vertical group stacks its active children from the top with padding and spacing, centred
// across; inactive children take no room.
TEST_F(RectTransformTest, LayoutGroupStacksChildren) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRect("Panel", canvas.GetTransform(), {0, 0}, {300, 400});
    LayoutGroup& group = panel.GetGameObject().AddComponent<LayoutGroup>();
    group.SetPadding({10, 10, 20, 0});
    group.SetSpacing(5);
    group.SetChildAlignment(HorizontalAlignment::Center, VerticalAlignment::Top);
    RectTransform& a = MakeRect("First Row", panel, {0, 0}, {100, 50});
    RectTransform& hidden = MakeRect("Hidden", panel, {0, 0}, {100, 50});
    hidden.GetGameObject().SetActive(false);
    RectTransform& b = MakeRect("Second Row", panel, {0, 0}, {200, 30}, {0.5f, 0.5f}, {0, 0});
    LayoutGroup::Rebuild(panel);
    // Local positions are the pivots relative to the panel's centre (panel top is at y = 200).
    ExpectNear({a.LocalPosition().x, a.LocalPosition().y}, {0, 200 - 20 - 25});
    ExpectNear({b.LocalPosition().x, b.LocalPosition().y}, {-100, 200 - 20 - 50 - 5 - 30});
}

}  // namespace
}  // namespace Engine::Testing

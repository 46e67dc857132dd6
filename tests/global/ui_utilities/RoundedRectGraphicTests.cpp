#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/UiTestSupport.h"
#include "utilities/ui/RoundedRectGraphic.h"

namespace Lumivane::Utilities::UI {
namespace {

class RoundedRectGraphicTest : public Engine::Testing::UiTest {
  protected:
    // A panel of the given size on a canvas scaled by scale (one physical pixel = 1 / scale).
    RoundedRectGraphic& MakePanel(Engine::Vector2 size, float scale = 1.0f) {
        Engine::Canvas& canvas = MakeCanvas("Canvas", 0, true);
        auto& scaler = *canvas.GetComponent<Engine::CanvasScaler>();
        scaler.SetUiScaleMode(Engine::CanvasScaler::ScaleMode::ConstantPixelSize);
        scaler.SetConstantScaleFactor(scale);
        Engine::RectTransform& rect = MakeRect("Panel", canvas.GetTransform(), {0, 0}, size);
        RoundedRectGraphic& panel = rect.GetGameObject().AddComponent<RoundedRectGraphic>();
        UpdateCanvases();
        return panel;
    }
};

// A 100 x 40 panel asks for radius 30 and gets 20; at canvas scale 2 each corner has
// ceil(40 π / 2 / 3) = 21 segments, 22 points: a centre and an inner and outer vertex per point
// without border, four rings per point with one.
TEST_F(RoundedRectGraphicTest, SegmentsFollowThePhysicalRadius) {
    RoundedRectGraphic& panel = MakePanel({100, 40}, 2.0f);
    panel.SetStyle(30, 0, Engine::Color::White());
    const Engine::VertexHelper& plain = panel.GetMesh();
    ASSERT_EQ(plain.VertexCount(), 1u + 2u * 4u * 22u);
    EXPECT_EQ(plain.Indices().size(), 3u * 3u * 4u * 22u);
    // The first outer vertex of the top-right corner lies on +x from its centre (30, 0), a
    // quarter of a canvas unit (half a physical pixel) outside the radius.
    EXPECT_NEAR(plain.Vertices()[2].position.x, 30.0f + 20.25f, 1e-4f);
    EXPECT_NEAR(plain.Vertices()[2].position.y, 0.0f, 1e-4f);
    EXPECT_EQ(plain.Vertices()[2].color.a, 0);
    EXPECT_EQ(plain.Vertices()[1].color.a, 255);

    panel.SetStyle(30, 4, Engine::Color{1, 0, 0, 1});
    const Engine::VertexHelper& bordered = panel.GetMesh();
    ASSERT_EQ(bordered.VertexCount(), 1u + 4u * 4u * 22u);
    EXPECT_EQ(bordered.Indices().size(), 3u * 7u * 4u * 22u);
    // Ring 1 (the border's outer edge) is border coloured, ring 3 (fill side) the tint.
    EXPECT_EQ(bordered.Vertices()[2].color, (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(bordered.Vertices()[4].color, (Engine::Color32{255, 255, 255, 255}));
}

// Radius 0 gives square corners: the inner outline cannot move inside the rectangle, so the
// fading fringe reaches only half a physical pixel past the edges.
TEST_F(RoundedRectGraphicTest, ZeroRadiusHasSquareCorners) {
    RoundedRectGraphic& panel = MakePanel({100, 40});
    panel.SetStyle(0, 0, Engine::Color::White());
    const Engine::VertexHelper& mesh = panel.GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 1u + 2u * 4u * 2u);
    // Top-right corner: the inner vertex at the corner itself, the outer 0.5 beyond it on +x.
    EXPECT_NEAR(mesh.Vertices()[1].position.x, 50.0f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[1].position.y, 20.0f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[2].position.x, 50.5f, 1e-4f);
    EXPECT_NEAR(mesh.Vertices()[2].position.y, 20.0f, 1e-4f);
}

// A panel without area draws nothing, with or without border (a radius clamped into a reversed
// range would be undefined).
TEST_F(RoundedRectGraphicTest, NoAreaDrawsNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Engine::Vector2 sizes[] = {{0, 40}, {100, 0}, {-10, 40}, {100, -5}, {-3, -3}, {nan, 40}};
    for (const Engine::Vector2 size : sizes) {
        for (const float border : {0.0f, 3.0f}) {
            RoundedRectGraphic& panel = MakePanel(size);
            panel.SetStyle(24, border, Engine::Color::White());
            EXPECT_EQ(panel.GetMesh().VertexCount(), 0u)
                << size.x << " x " << size.y << ", border " << border;
            EXPECT_TRUE(panel.GetMesh().Indices().empty());
        }
    }
}

}  // namespace
}  // namespace Lumivane::Utilities::UI

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "gameplay/background/SkyBodyFrame.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Background {
namespace {

// Each listed projection entry breaks symmetry on its own; a tiny horizontal shift does not.
TEST(SkyBodyFrameTest, SymmetricProjections) {
    struct Case {
        int row, column;
        float value;
        bool symmetric;
    };
    const Case cases[] = {
        {0, 1, 0.1f, false},  {1, 0, 0.1f, false},   {0, 3, 0.1f, false}, {1, 3, 0.1f, false},
        {0, 2, 1e-5f, false}, {1, 2, -1e-5f, false}, {0, 2, 5e-7f, true}, {2, 2, 7.0f, true},
    };
    for (const Case& c : cases) {
        Engine::Matrix4x4 projection = Engine::Matrix4x4::Identity();
        projection(c.row, c.column) = c.value;
        EXPECT_EQ(SkyBodyFrame::IsSymmetric(projection), c.symmetric) << c.row << "," << c.column;
    }
}

// The view cone must stay 0.15 clear of the horizon plane on one side; a cone of half-angle
// 90 degrees or more never does.
TEST(SkyBodyFrameTest, SingleHemisphere) {
    struct Case {
        float forward_z, min_cosine;
        bool single;
    };
    const float cos60 = 0.5f;
    const Case cases[] = {
        {1.0f, cos60, true},                // straight up the z axis: z from 0.5
        {-1.0f, cos60, true},               // straight down it
        {0.0f, 0.9f, false},                // looking along the horizon
        {std::cos(0.5236f), cos60, false},  // 30 degrees off z, 60 half-angle: lowest z is 0
        {std::cos(0.3f), cos60, true},      // lowest z cos(1.347) = 0.22
        {std::cos(0.55f), cos60, false},    // lowest z cos(1.597) < 0.15
        {1.0f, 0.0f, false},
        {1.0f, -0.2f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SkyBodyFrame::IsSingleHemisphere(c.forward_z, c.min_cosine), c.single)
            << c.forward_z << " " << c.min_cosine;
    }
}

TEST(SkyBodyFrameTest, BodyExtentIsAQuarterRoundedHalfToEven) {
    const int cases[][2] = {{1080, 270}, {2400, 600}, {1, 1}, {2, 1}, {6, 2}, {10, 2}, {14, 4}, {0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(SkyBodyFrame::BodyExtent(c[0]), c[1]) << c[0];
    }
}

// The body pass's ray at screen fraction (u, v) is the camera's ray through that viewport point,
// and the sky's mapping sends that direction back to (u, v).
TEST(SkyBodyFrameTest, BodyRaysMatchTheCameraAndInvert) {
    Testing::GameplayRig rig;
    Engine::Screen::SetSize(2400, 1080);
    Engine::GameObject& object = Engine::GameObject::Create("Camera");
    object.GetTransform().SetPosition({0.0f, 5.5f, -6.5f});
    object.GetTransform().SetEulerAngles({18.0f, 0.0f, 4.0f});
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    const SkyBodyFrame frame = SkyBodyFrame::For(camera);
    EXPECT_TRUE(frame.perspective);
    EXPECT_TRUE(frame.symmetric);
    EXPECT_TRUE(frame.single_hemisphere);
    for (const Engine::Vector3 uv :
         {Engine::Vector3{0, 0, 0}, Engine::Vector3{0.25f, 0.75f, 0}, Engine::Vector3{1, 0.5f, 0}}) {
        const Engine::Vector3 ray = frame.ray0 + frame.ray_x * uv.x + frame.ray_y * uv.y;
        const Engine::Vector3 expected = camera.ViewportPointToRay(uv).direction;
        EXPECT_LT(Engine::Vector3::Distance(ray.Normalized(), expected), 1e-4f) << uv.x << "," << uv.y;
        const float depth = Engine::Vector3::Dot(expected, frame.body_forward);
        EXPECT_NEAR(Engine::Vector3::Dot(expected, frame.body_right) / depth + 0.5f, uv.x, 1e-4f);
        EXPECT_NEAR(Engine::Vector3::Dot(expected, frame.body_up) / depth + 0.5f, uv.y, 1e-4f);
    }
}

}  // namespace
}  // namespace Lumivane::Gameplay::Background

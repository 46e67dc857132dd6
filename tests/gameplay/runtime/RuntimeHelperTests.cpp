/*
 * Pins the gameplay runtime's small helpers to values worked out by hand: tweens, easing curves,
 * lane lookup, a list that does not keep its order and the health effects. No engine fixture is
 * needed, as the tests call static functions or build their own values. Note speed is set through
 * a static function and outlasts a test, so the lane test puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "engine/base/Exceptions.h"
#include "gameplay/runtime/CurveMath.h"
#include "gameplay/runtime/Easing.h"
#include "gameplay/runtime/GameplayConstants.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/runtime/Tweens.h"
#include "gameplay/runtime/ValueList.h"

namespace Lumivane::Gameplay::Runtime {
namespace {

// A linear float tween from 0 to 10 over 2 s is halfway after 1 s and stays at 10 after its end.
TEST(TweenTest, AdvancesAndHoldsTheEnd) {
    Tween<float> tween = Tweens::CreateFloat();
    tween.Restart(0.0f, 10.0f, 2.0f);
    EXPECT_FLOAT_EQ(tween.Advance(1.0f), 5.0f);
    // Elapsed time adds up to 2.5 s, past the 2 s duration, so the value is held at 10 and does
    // not run on to 12.5.
    EXPECT_FLOAT_EQ(tween.Advance(1.5f), 10.0f);
    EXPECT_FLOAT_EQ(tween.Advance(3.0f), 10.0f);
    // Duration 0 jumps to the end on any positive step, and holds the start on a zero one.
    tween.Restart(3.0f, 7.0f, 0.0f);
    EXPECT_FLOAT_EQ(tween.Advance(0.0f), 3.0f);
    EXPECT_FLOAT_EQ(tween.Advance(0.01f), 7.0f);
    // A new tween never ends: it stays at its start.
    Tween<double> endless = Tweens::CreateDouble();
    EXPECT_DOUBLE_EQ(endless.Advance(1e9f), 0.0);
    Tween<int> stepped = Tweens::CreateInt();
    stepped.WithEasing(&Easing::QuadIn).Restart(0, 10, 1.0f);
    EXPECT_EQ(stepped.Advance(0.5f), 2);  // 0.75 * 0 + 0.25 * 10 = 2.5, truncated
}

// The expo curves need exact ends: the plain formula 1 - 2^(-10t) gives about 0.999 at t = 1,
// outside the tolerance. Inside the range it holds, as 1 - 2^(-1) = 0.5 at t = 0.1.
TEST(EasingTest, Curves) {
    const std::vector<std::tuple<float (*)(float), float, float>> cases = {
        {&Easing::Linear, 0.25f, 0.25f},      {&Easing::QuadIn, 0.5f, 0.25f},
        {&Easing::CubicIn, 0.5f, 0.125f},     {&Easing::QuadOut, 0.5f, 0.75f},
        {&Easing::CubicOut, 0.5f, 0.875f},    {&Easing::SineIn, 0.5f, 0.2928932f},
        {&Easing::SineOut, 0.5f, 0.7071068f}, {&Easing::ExpoOut, 1.0f, 1.0f},
        {&Easing::ExpoOut, 0.1f, 0.5f},       {&Easing::ExpoIn, 0.0f, 0.0f},
        {&Easing::ExpoIn, 0.9f, 0.5f},
    };
    for (const auto& [curve, t, value] : cases) {
        EXPECT_NEAR(curve(t), value, 1e-6f) << t;
    }
}

TEST(CurveMathTest, EasedValuesAndPieces) {
    EXPECT_NEAR(CurveMath::Eased(EasingType::Bezier, 0.5, 0, 1), 0.5, 1e-12);
    // The sine names are swapped relative to Easing: SineIn here gives sin(π/4) = 0.7071 at one
    // half, where Easing::SineIn gives 0.2929.
    EXPECT_NEAR(CurveMath::Eased(EasingType::SineIn, 0.5, 0, 1), 0.7071, 1e-4);
    EXPECT_NEAR(CurveMath::Eased(EasingType::SineOut, 0.5, 0, 1), 0.2929, 1e-4);
    EXPECT_DOUBLE_EQ(CurveMath::Eased(EasingType::Straight, 2.0, 1, 3), 3.0);
    // Bezier does not clamp.
    EXPECT_NEAR(CurveMath::Eased(EasingType::Bezier, 2.0, 0, 1), -4.0, 1e-12);
    EXPECT_THROW(CurveMath::Eased(static_cast<EasingType>(7), 0.5, 0, 1),
                 Engine::ArgumentOutOfRangeException);
    // Only x follows the easing; y and z stay linear, so halfway they are 1 and 2.
    const Engine::Vector3 point = CurveMath::EasedPoint(EasingType::SineIn, 0.5f, {0, 0, 0}, {1, 2, 4});
    EXPECT_NEAR(point.x, 0.7071f, 1e-4f);
    EXPECT_FLOAT_EQ(point.y, 1.0f);
    EXPECT_FLOAT_EQ(point.z, 2.0f);
    // The count comes from the largest distance along one axis, here 1 in y: 1 / 0.1 = 10. The
    // straight-line length of about 1.15 would give more.
    EXPECT_EQ(CurveMath::SegmentCount({0, 0, 0}, {0.25f, -1.0f, 0.5f}, 0.1f), 10);
    // A count too large for an int is capped at its maximum.
    EXPECT_EQ(CurveMath::SegmentCount({0, 0, 0}, {0, 0, 1e30f}, 0.1f), std::numeric_limits<int>::max());
}

TEST(LaneGeometryTest, LanesAndDistances) {
    // The outer edge depends on height: x = -7 is still lane 0 at y = 2 but outside at y = 6.
    EXPECT_EQ(LaneGeometry::LaneAt(-7.0f, 2.0f), 0);
    EXPECT_EQ(LaneGeometry::LaneAt(-7.0f, 6.0f), -1);
    EXPECT_EQ(LaneGeometry::LaneAt(7.0f, 6.0f), -1);
    EXPECT_EQ(LaneGeometry::LaneAt(0.0f, 0.0f), 2);
    EXPECT_EQ(LaneGeometry::LaneAt(-0.01f, 0.0f), 1);
    EXPECT_EQ(LaneGeometry::LaneAt(5.0f, 9.0f), 3);
    EXPECT_EQ(LaneGeometry::LanePosition(3), (Engine::Vector3{4.5f, 0.0f, 0.0f}));
    EXPECT_THROW(LaneGeometry::LanePosition(4), Engine::IndexOutOfRangeException);
    EXPECT_THROW(LaneGeometry::LanePosition(-1), Engine::IndexOutOfRangeException);
    EXPECT_FLOAT_EQ(LaneGeometry::LaneHeightFactor(0), 1.15f);
    EXPECT_FLOAT_EQ(LaneGeometry::LaneHeightFactor(2), 1.1f);
    LaneGeometry::SetNoteSpeed(6.0f);
    // 1000 ms / 40 * 6 = 150.
    EXPECT_FLOAT_EQ(LaneGeometry::TimeToDistance(1000.0), 150.0f);
    LaneGeometry::SetNoteSpeed(1.0f);
}

// Removing moves the last value into the freed slot.
TEST(ValueListTest, RemoveMovesTheLast) {
    ValueList<int> list(32);
    for (int i = 0; i < 5; ++i) {
        list.Add(i * 10);
    }
    list.RemoveAt(1);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list[1], 40);
    EXPECT_TRUE(list.Contains(30));
    EXPECT_FALSE(list.Contains(10));
    // Index 3 is now the last one, so nothing moves; the same index is then out of range.
    list.RemoveAt(3);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_THROW(list.RemoveAt(3), Engine::ArgumentOutOfRangeException);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// Blood falls steeply up to half health, 10 - 18 * 0.25 = 5.5, then gently, 2 * (1 - 0.75) = 0.5.
// Aberration is gone from one half on. Health outside 0 to 1 gives the value at the nearer end.
TEST(GameplayConstantsTest, HealthCurves) {
    const std::vector<std::tuple<float, float, float>> cases = {
        {-0.1f, 10.0f, 1.0f}, {0.0f, 10.0f, 1.0f}, {0.25f, 5.5f, 0.5f}, {0.5f, 1.0f, 0.0f},
        {0.75f, 0.5f, 0.0f},  {1.0f, 0.0f, 0.0f},  {1.5f, 0.0f, 0.0f},
    };
    for (const auto& [health, blood, aberration] : cases) {
        EXPECT_FLOAT_EQ(GameplayConstants::BloodLevel(health), blood) << health;
        EXPECT_FLOAT_EQ(GameplayConstants::AberrationLevel(health), aberration) << health;
    }
}

}  // namespace
}  // namespace Lumivane::Gameplay::Runtime

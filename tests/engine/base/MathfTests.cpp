#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Mathf.h"

namespace Engine {
namespace {

// The tolerance is relative (1e-6 of the larger magnitude) for ordinary values and shrinks to
// 8 subnormal steps near zero, so tiny but different values are not taken as equal.
TEST(MathfTest, ApproximatelyUsesRelativeToleranceWithSubnormalFloor) {
    struct Case {
        float a, b;
        bool equal;
    };
    const float tiny = Mathf::kEpsilon;
    const Case cases[] = {
        {1.0f, 1.0f, true},          {1.0f, 1.0f + 5e-7f, true},
        {1.0f, 1.0f + 2e-6f, false}, {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false},  {0.0f, 1e-7f, false},  // machine epsilon would call these equal
        {0.0f, 7 * tiny, true},      {0.0f, 8 * tiny, false},
        {-0.0f, 0.0f, true},         {-1.0f, 1.0f, false},
        {NAN, NAN, false},           {Mathf::kInfinity, Mathf::kInfinity, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

// Ties go to the even neighbour, and values that do not fit saturate instead of overflowing.
TEST(MathfTest, RoundsHalfToEvenAndSaturates) {
    struct Case {
        double value;
        std::int64_t as_int;
        std::int64_t as_int64;
    };
    constexpr int kIntMax = std::numeric_limits<int>::max();
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
    const Case cases[] = {
        {0.5, 0, 0},
        {1.5, 2, 2},
        {2.5, 2, 2},
        {-0.5, 0, 0},
        {-1.5, -2, -2},
        {-2.5, -2, -2},
        {2.4999999, 2, 2},
        {2.5000001, 3, 3},
        {2147483646.5, 2147483646, 2147483646},
        {2147483647.5, kIntMax, 2147483648},
        {-2147483648.5, kIntMin, -2147483648},
        {-2147483649.0, kIntMin, -2147483649},
        {1e19, kIntMax, kInt64Max},
        {-1e19, kIntMin, kInt64Min},
        {NAN, 0, 0},
        {-INFINITY, kIntMin, kInt64Min},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.as_int) << c.value;
        EXPECT_EQ(Mathf::RoundToInt64(c.value), c.as_int64) << c.value;
    }
}

// Smooth damping from either side approaches monotonically, never passes the target and settles on
// it within a few smoothing times; a speed limit caps each step. Standing on the target, even with
// a zero time step, returns the target with zero velocity (not the NaN that dividing by the step
// would give).
TEST(MathfTest, SmoothDampReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, smooth_time, max_speed;
    };
    const Case cases[] = {
        {0.0f, 10.0f, 0.3f, Mathf::kInfinity},
        {10.0f, -5.0f, 0.1f, Mathf::kInfinity},
        {0.0f, 1.0f, 0.0f, Mathf::kInfinity},  // a zero smoothing time is taken as a tiny one
        {0.0f, 100.0f, 0.5f, 20.0f},
    };
    constexpr float kStep = 1.0f / 60.0f;
    for (const Case& c : cases) {
        float value = c.from;
        float velocity = 0.0f;
        const float direction = Mathf::Sign(c.to - c.from);
        for (int step = 0; step < 600; ++step) {
            const float next = Mathf::SmoothDamp(value, c.to, velocity, c.smooth_time, c.max_speed, kStep);
            ASSERT_GE((next - value) * direction, 0.0f) << "moved backwards at step " << step;
            ASSERT_LE((next - c.to) * direction, 0.0f) << "passed the target at step " << step;
            ASSERT_LE(std::fabs(next - value), c.max_speed * kStep * 1.001f);
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-4f) << "from " << c.from;

        velocity = 3.0f;
        EXPECT_EQ(Mathf::SmoothDamp(c.to, c.to, velocity, c.smooth_time, c.max_speed, 0.0f), c.to);
        EXPECT_EQ(velocity, 0.0f);
    }
    // With the limit the 100-unit trip cannot be done in under 5 s at 20 units per second.
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 299; ++i) {
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.5f, 20.0f, kStep);
    }
    EXPECT_LT(value, 100.0f);
}

// Interpolation, clamping, wrapping and angle helpers at their ends and outside them.
TEST(MathfTest, InterpolationAndWrapping) {
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 10.0f * (3 * 0.0625f - 2 * 0.015625f));
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_EQ(Mathf::Repeat(5.5f, 2.0f), 1.5f);
    EXPECT_EQ(Mathf::Repeat(-0.5f, 2.0f), 1.5f);
    EXPECT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::ChannelToByte(2.5f / 255.0f), 2);
    EXPECT_EQ(Mathf::ChannelToByte(NAN), 0);
}

}  // namespace
}  // namespace Engine

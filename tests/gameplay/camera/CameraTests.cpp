/*
 * Checks the two calculations behind the gameplay camera: the pose derived from the screen shape,
 * and the roll that slides give it. Layout cases are plain function calls with expected numbers,
 * while SlideTilt is stateful and is fed reports and rising times in milliseconds as a game loop
 * would.
 */
#include <gtest/gtest.h>

#include "gameplay/camera/CameraLayout.h"
#include "gameplay/camera/SlideTilt.h"

namespace Lumivane::Gameplay::Camera {
namespace {

// The factor k blends from the wide pose at 0 to the narrow pose at 1. For 1920x1080, k is 0.375,
// so y = 5.5 + 0.375 * 1 = 5.875, z = -6.5 - 0.375 * 3.5 = -7.8125 and pitch = 18 - 0.375 * 4 =
// 16.5. Anything narrower than 4:3 stays at 1, and a zero width falls back to the wide pose.
TEST(CameraLayoutTest, PoseFollowsTheScreenShape) {
    struct Case {
        int width;
        int height;
        float k;
        Engine::Vector3 position;
        float pitch;
    };
    const Case cases[] = {
        {2400, 1080, 0.0f, {0.0f, 5.5f, -6.5f}, 18.0f},
        {1920, 1080, 0.375f, {0.0f, 5.875f, -7.8125f}, 16.5f},
        {1440, 1080, 1.0f, {0.0f, 6.5f, -10.0f}, 14.0f},
        {1080, 2400, 1.0f, {0.0f, 6.5f, -10.0f}, 14.0f},
        {0, 1080, 0.0f, {0.0f, 5.5f, -6.5f}, 18.0f},
    };
    for (const Case& c : cases) {
        const float k = CameraLayout::AspectFactor(c.width, c.height);
        EXPECT_NEAR(k, c.k, 1e-5f) << c.width << "x" << c.height;
        const Engine::Vector3 position = CameraLayout::BasePosition(k);
        EXPECT_NEAR(position.y, c.position.y, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(position.z, c.position.z, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(CameraLayout::Pitch(k), c.pitch, 1e-4f) << c.width << "x" << c.height;
        EXPECT_NEAR(CameraLayout::BaseRotation(k).EulerAngles().x, c.pitch, 1e-3f);
    }
}

// The roll settles on ±angle × strength; a dead zone at or past full roll never rolls.
TEST(SlideTiltTest, RollSettlesOnTheTarget) {
    struct Case {
        const char* name;
        float dead_zone;
        float first;
        float second;
        float strength;
        float roll;
    };
    // The two reports are summed, and strength grows from the dead zone to full at 6: a sum of 4.5
    // gives (4.5 - 3) / (6 - 3) = 0.5, hence a roll of 2. Strength has no sign, but the roll keeps
    // the sign of the sum. With a dead zone of 6 or 8 that span is zero or negative, and the
    // result has to be 0.
    const Case cases[] = {
        {"sum 4.5", 3.0f, 2.0f, 2.5f, 0.5f, 2.0f},     {"sum -7", 3.0f, -3.0f, -4.0f, 1.0f, -4.0f},
        {"inside", 3.0f, 1.0f, 1.5f, 0.0f, 0.0f},      {"dead zone 6", 6.0f, 4.0f, 4.0f, 0.0f, 0.0f},
        {"dead zone 8", 8.0f, 3.5f, 3.5f, 0.0f, 0.0f},
    };
    int a = 0;
    int b = 0;
    for (const Case& c : cases) {
        SlideTilt tilt({4.0f, 0.15f, 0.25f, c.dead_zone, 0.1f});
        EXPECT_NEAR(tilt.Strength(c.first + c.second), c.strength, 1e-5f) << c.name;
        for (int t = 16; t <= 3000; t += 16) {
            tilt.Report(&a, c.first);
            tilt.Report(&b, c.second);
            tilt.UpdateAt(t);
        }
        // Exact equality holds because the roll ends on its target instead of only approaching it.
        EXPECT_EQ(tilt.Roll(), c.roll) << c.name;
    }
}

// Same time: nothing; a jump of more than 500 ms or any step back drops the roll at once.
TEST(SlideTiltTest, TimeJumpsResetTheRoll) {
    struct Case {
        int step_ms;
        bool reset;
    };
    const Case cases[] = {{0, false}, {500, false}, {600, true}, {-16, true}};
    int slide = 0;
    for (const Case& c : cases) {
        SlideTilt tilt;
        int t = 0;
        // The loop ends with t at 400, the time of its last update, so step_ms below is the exact
        // gap to that update.
        for (; t < 400; t += 16) {
            tilt.Report(&slide, 6.0f);
            tilt.UpdateAt(t + 16);
        }
        const float roll = tilt.Roll();
        // Without a clear roll at this point, the zero expected after a reset would prove nothing.
        ASSERT_GT(roll, 1.0f);
        const bool changed = tilt.UpdateAt(t + c.step_ms);
        EXPECT_EQ(changed, c.step_ms != 0) << c.step_ms;
        if (c.reset) {
            EXPECT_EQ(tilt.Roll(), 0.0f) << c.step_ms;
            // A reset forgets the reports too, so an old one cannot start the roll again.
            EXPECT_EQ(tilt.SourceCount(), 0) << c.step_ms;
        } else {
            EXPECT_NE(tilt.Roll(), 0.0f) << c.step_ms;
        }
    }
}

// A report stays for the hold time, measured from the previous update.
TEST(SlideTiltTest, ReportsExpireAfterTheHoldTime) {
    SlideTilt tilt;
    int slide = 0;
    tilt.UpdateAt(1000);
    tilt.Report(&slide, 5.0f);  // at 1000
    tilt.UpdateAt(1100);        // previous 1000
    tilt.UpdateAt(1101);        // previous 1100: 100 ms old, still counted
    // The report is 101 ms old by the current time but 100 ms by the previous update, which is the
    // one that counts.
    EXPECT_EQ(tilt.SourceCount(), 1);
    EXPECT_GT(tilt.Roll(), 0.0f);
    tilt.UpdateAt(1102);  // previous 1101: too old
    EXPECT_EQ(tilt.SourceCount(), 0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Camera

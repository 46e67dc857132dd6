#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/audio/SongClock.h"

namespace Lumivane::Gameplay::Audio {
namespace {

constexpr double kFrameS = 1.0 / 60.0;
constexpr double kFrameMs = 1000.0 / 60.0;

// A clock that has run in step with its sample for a few frames, ending at raw 1000 ms at 10 s.
SongClock RunningClock() {
    SongClock clock;
    for (int i = 5; i >= 0; --i) {
        clock.Tick(true, 1000.0 - i * kFrameMs, 10.0 - i * kFrameS);
    }
    EXPECT_DOUBLE_EQ(clock.ClockMs(), 1000.0);
    return clock;
}

// One frame later the sample reports a position off by `discrepancy` from where the clock expects it:
// beyond 50 ms the clock takes the position at once; within it, it closes the gap gradually and
// never goes backwards.
TEST(SongClockTest, LargeDiscrepanciesJumpAndSmallOnesAreAbsorbed) {
    struct Case {
        double discrepancy_ms;
        bool jumps;
    };
    for (const Case& c : {Case{80.0, true}, Case{-80.0, true}, Case{20.0, false}, Case{-20.0, false}}) {
        SCOPED_TRACE(c.discrepancy_ms);
        SongClock clock = RunningClock();
        const double expected = 1000.0 + kFrameMs;
        clock.Tick(true, expected + c.discrepancy_ms, 10.0 + kFrameS);
        if (c.jumps) {
            EXPECT_DOUBLE_EQ(clock.ClockMs(), expected + c.discrepancy_ms);
            continue;
        }
        const double absorbed = c.discrepancy_ms * (1.0 - std::exp(-kFrameMs / SongClock::kSmoothingMs));
        EXPECT_NEAR(clock.ClockMs(), std::max(1000.0, expected + absorbed), 1e-9);
        // Frame after frame the gap to the sample's position shrinks and the clock never decreases.
        double previous = clock.ClockMs();
        double gap = std::abs(c.discrepancy_ms);
        for (int frame = 2; frame < 60; ++frame) {
            const double now = 10.0 + frame * kFrameS;
            clock.Tick(true, expected + c.discrepancy_ms, now);
            const double target = expected + c.discrepancy_ms + (now - 10.0 - kFrameS) * 1000.0;
            EXPECT_GE(clock.ClockMs(), previous);
            EXPECT_LE(std::abs(target - clock.ClockMs()), gap + 1e-9);
            gap = std::abs(target - clock.ClockMs());
            previous = clock.ClockMs();
        }
        EXPECT_LT(gap, 1.0);
    }
}

// Between steps of the sample's position the clock extrapolates with real time.
TEST(SongClockTest, ExtrapolatesBetweenCoarsePositions) {
    SongClock clock = RunningClock();
    clock.Tick(true, 1000.0, 10.0 + kFrameS);
    clock.Tick(true, 1000.0, 10.0 + 2 * kFrameS);
    EXPECT_NEAR(clock.ClockMs(), 1000.0 + 2 * kFrameMs, 1e-9);
}

// Right after a seek the clock stands at the target, and the first tick takes the sample's position
// without smoothing, even when it is within the jump threshold.
TEST(SongClockTest, SeekSetsTheClockAndTheNextTickResyncs) {
    SongClock clock = RunningClock();
    clock.Seek(-2000.0);
    EXPECT_DOUBLE_EQ(clock.ClockMs(), -2000.0);
    clock.Tick(true, -1990.0, 10.0 + kFrameS);
    EXPECT_DOUBLE_EQ(clock.ClockMs(), -1990.0);
}

// A pause of 3 s keeps the clock, and resuming from the paused position does not move it forward by
// the length of the pause.
TEST(SongClockTest, PauseAndResumeDoNotJump) {
    SongClock clock = RunningClock();
    for (int frame = 1; frame <= 180; ++frame) {
        clock.Tick(false, 0.0, 10.0 + frame * kFrameS);
        EXPECT_DOUBLE_EQ(clock.ClockMs(), 1000.0);
    }
    // The sample resumes where it paused; its position has not moved yet on the first frame.
    clock.Tick(true, 1000.0, 13.0 + kFrameS);
    EXPECT_DOUBLE_EQ(clock.ClockMs(), 1000.0);
    clock.Tick(true, 1000.0, 13.0 + 2 * kFrameS);
    EXPECT_NEAR(clock.ClockMs(), 1000.0 + kFrameMs, 1e-9);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Audio

// The DSP clock of a device-driven engine on SDL's dummy driver (a machine without a sound card):
// nothing is heard there, so the clock follows the wall clock, whatever pace SDL's dummy thread keeps.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tervox/TervoxCore.h"

namespace TervoxTests {
namespace {

// Two seconds of wall clock are two seconds of DSP clock, to about a block.
TEST(DeviceClockTest, DummyOutputFollowsTheWallClock) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TervoxOffline_Use(0);
    ASSERT_TRUE(Tervox_Create(48000));
    // The clock starts with the first block; measure from the first time it moves.
    while (Tervox_GetOutputDSPTime() == 0.0)
        std::this_thread::yield();
    const double dsp_start = Tervox_GetOutputDSPTime();
    const auto wall_start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double dsp = Tervox_GetOutputDSPTime() - dsp_start;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    Tervox_Destroy();
    unsetenv("SDL_AUDIODRIVER");
    // SDL's own pace here was 4 % fast (80 ms over this wait), and 1.6 to 2.5 % slow elsewhere.
    EXPECT_NEAR(dsp, wall, 0.025);
}

}  // namespace
}  // namespace TervoxTests

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "gameplay/audio/LoudnessEnvelope.h"

namespace Lumivane::Gameplay::Audio {
namespace {

// Values are scaled against the 90th percentile, clamped to [0.15, 1], and follow rises faster
// than falls.
TEST(LoudnessEnvelopeTest, NormaliseScalesAndSmooths) {
    const std::vector<float> windows{0.5f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};
    const std::vector<float> out = LoudnessEnvelope::Normalise(windows);
    ASSERT_EQ(out.size(), windows.size());
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    const float rising = 0.5f + 0.5f * (1.0f - std::exp(-1.0f / 6.0f));
    EXPECT_FLOAT_EQ(out[1], rising);
    const float falling = out[8] + (0.15f - out[8]) * (1.0f - std::exp(-0.05f));
    EXPECT_FLOAT_EQ(out[9], falling);
}

// A song whose 90th percentile is silent has no envelope.
TEST(LoudnessEnvelopeTest, SilentSongHasNone) {
    EXPECT_TRUE(LoudnessEnvelope::Normalise(std::vector<float>(100, 0.000005f)).empty());
    EXPECT_TRUE(LoudnessEnvelope::Normalise({}).empty());
}

// Windows of 20 ms are the RMS of the mono mix, a partial last window counts, and how the frames
// are split into blocks does not matter.
TEST(LoudnessEnvelopeTest, WindowsSpanBlocks) {
    // 1 kHz: 20 frames a window; 50 stereo frames give two full windows and a partial one.
    std::vector<float> frames(100);
    for (std::size_t i = 0; i < 50; ++i) {
        const float value = i < 20 ? 0.5f : 0.25f;
        frames[2 * i] = value;
        frames[2 * i + 1] = value;
    }
    LoudnessEnvelope whole(2, 1000, 50);
    whole.AddBlock(frames);
    LoudnessEnvelope split(2, 1000, 50);
    split.AddBlock(std::span<const float>(frames).subspan(0, 14));
    split.AddBlock(std::span<const float>(frames).subspan(14));
    const std::vector<float> expected = LoudnessEnvelope::Normalise(std::vector<float>{0.5f, 0.25f, 0.25f});
    EXPECT_EQ(whole.Finish(), expected);
    EXPECT_EQ(split.Finish(), expected);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Audio

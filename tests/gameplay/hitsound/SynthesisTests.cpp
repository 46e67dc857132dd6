#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/hitsound/FlickSoundSynth.h"
#include "gameplay/hitsound/HoldVoicePcm.h"
#include "gameplay/hitsound/SeededRandom.h"

namespace Lumivane::Gameplay::HitSound {
namespace {

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float value : samples) {
        peak = std::max(peak, std::abs(value));
    }
    return peak;
}

// The generator is a pure function of its seed and stays in [0, 1).
TEST(SeededRandomTest, SameSeedSameSequence) {
    SeededRandom a(20261007);
    SeededRandom b(20261007);
    SeededRandom other(20260808);
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const double value = a.NextDouble();
        EXPECT_EQ(value, b.NextDouble());
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
        differs = differs || value != other.NextDouble();
    }
    EXPECT_TRUE(differs);
}

// The flick sound is 24255 stereo frames at 44.1 kHz peaking at exactly 0.9, and the same each run.
TEST(FlickSoundSynthTest, ShapeAndDeterminism) {
    const std::vector<float> first = FlickSoundSynth().Generate();
    EXPECT_EQ(FlickSoundSynth::FrameCount(first), 24255);
    EXPECT_EQ(first.size(), 2u * 24255u);
    EXPECT_FLOAT_EQ(Peak(first), 0.9f);
    EXPECT_EQ(FlickSoundSynth().Generate(), first);
    // The reverberation rings on after the 0.2 s body.
    EXPECT_GT(Peak(std::vector<float>(first.begin() + 2 * 8820, first.begin() + 2 * 9500)), 0.01f);
}

// The hold buffer is one layer of 35280 frames peaking at exactly 0.35, and the same each run.
TEST(HoldVoicePcmTest, ShapeAndDeterminism) {
    const auto first = HoldVoicePcm::Generate();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].size(), static_cast<std::size_t>(HoldVoicePcm::kBodyFrames));
    EXPECT_FLOAT_EQ(Peak(first[0]), 0.35f);
    EXPECT_EQ(HoldVoicePcm::Generate(), first);

    HoldVoicePcm pcm;
    EXPECT_FALSE(pcm.IsReady());
    pcm.Store(first, true);
    EXPECT_TRUE(pcm.IsReady());
    pcm.Clear();
    EXPECT_FALSE(pcm.IsReady());
    EXPECT_TRUE(pcm.Layers().empty());
}

}  // namespace
}  // namespace Lumivane::Gameplay::HitSound

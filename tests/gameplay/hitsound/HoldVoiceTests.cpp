#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "audio/tervox/NativeLibrary.h"
#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "gameplay/hitsound/HoldVoice.h"

namespace Lumivane::Gameplay::HitSound {
namespace {

using Plugins::Tervox::Audio::NativeLibrary;
using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;

constexpr int kRate = 48000;
constexpr float kFrameS = 1.0f / 60.0f;

class HoldVoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Tervox::Destroy();
        Tervox::ResetStateForTesting();
        NativeLibrary::SetNameForTesting(Tervox::LibraryName);
        TervoxOffline::Use(true);
        ASSERT_TRUE(Tervox::Create(kRate));
        pcm_.Store(HoldVoicePcm::Generate(), true);
        voice_ = std::make_unique<HoldVoice>(pcm_);
    }
    void TearDown() override {
        voice_.reset();
        Tervox::Destroy();
    }
    // Mixes one frame, so the DSP clock moves on by 1/60 s.
    static void MixFrame() { TervoxOffline::Render({}, kRate / 60); }

    HoldVoicePcm pcm_;
    std::unique_ptr<HoldVoice> voice_;
};

// The buffer is relaunched on the other slot about every 0.7 s of DSP time and the two overlap for
// the 0.1 s crossfade; a voice never plays more than two native audios.
TEST_F(HoldVoiceTest, RelaunchesOnTheOtherSlotWithACrossfade) {
    voice_->Start(0.0f);
    std::vector<double> relaunches;
    int previous = voice_->PlayingSlots();
    EXPECT_EQ(previous, 1);
    for (int frame = 1; frame <= 180; ++frame) {
        MixFrame();
        voice_->Advance(0.0f, kFrameS);
        const int playing = voice_->PlayingSlots();
        EXPECT_LE(playing, 2);
        EXPECT_GE(playing, 1);
        if (playing == 2 && previous == 1) {
            relaunches.push_back(Tervox::OutputDSPTime());
        }
        previous = playing;
    }
    ASSERT_GE(relaunches.size(), 3u);
    EXPECT_NEAR(relaunches[0], 0.7, kFrameS);
    for (std::size_t i = 1; i < relaunches.size(); ++i) {
        EXPECT_NEAR(relaunches[i] - relaunches[i - 1], 0.7, kFrameS);
    }
}

// A fade asked for 0 s lasts 0.01 s; a fade asked during a fade, or of an idle voice, is ignored.
TEST_F(HoldVoiceTest, FadeOutRules) {
    voice_->FadeOut(1.0f);
    EXPECT_FALSE(voice_->IsFading());
    voice_->Start(0.0f);
    voice_->FadeOut(0.0f);
    voice_->Advance(0.0f, 0.005f);
    EXPECT_TRUE(voice_->IsFading());
    voice_->Advance(0.0f, 0.006f);
    EXPECT_TRUE(voice_->IsIdle());
    EXPECT_EQ(voice_->PlayingSlots(), 0);

    voice_->Start(0.0f);
    voice_->FadeOut(0.2f);
    voice_->FadeOut(0.0f);
    voice_->Advance(0.0f, 0.1f);
    EXPECT_TRUE(voice_->IsFading());
    voice_->Advance(0.0f, 0.1f);
    EXPECT_TRUE(voice_->IsIdle());
}

}  // namespace
}  // namespace Lumivane::Gameplay::HitSound

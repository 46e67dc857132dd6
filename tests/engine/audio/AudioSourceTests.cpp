#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "tervox/TervoxCore.h"

namespace Engine {
namespace {

constexpr int kRate = 48000;

// A source on a native engine with the offline backend at 48 kHz, whose clock moves only when the
// test mixes. Clips are ramps whose left sample tells the frame of the clip it came from.
class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TervoxOffline_Use(1);
        ASSERT_TRUE(Tervox_Create(kRate));
        SceneRegistry::Register("Tests/Audio Source Scene.scene", [](Scene) {});
        app_ = std::make_unique<Application>(platform_, ApplicationOptions{1.0 / 60.0});
        app_->Start("Audio Source Scene");
        source_ = &GameObject::Create("Source").AddComponent<AudioSource>();
    }
    void TearDown() override {
        AudioListener::SetPause(false);
        app_.reset();
        Tervox_Destroy();
        TervoxOffline_Use(0);
    }

    static std::shared_ptr<AudioClip> Ramp(int frames) {
        std::vector<float> samples(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i)
            samples[i] = static_cast<float>(i + 1) / 65536.0f;
        return AudioClip::Create("ramp", samples, 1, kRate);
    }
    // The clip frame heard at each mixed frame (-1 for silence).
    static std::vector<int> Mix(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        TervoxOffline_Render(out.data(), frames);
        std::vector<int> heard(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i)
            heard[i] = static_cast<int>(std::lround(out[i * 2] * 65536.0f)) - 1;
        return heard;
    }
    static double Seconds(int frames) { return static_cast<double>(frames) / kRate; }

    NullPlatform platform_;
    std::unique_ptr<Application> app_;
    AudioSource* source_ = nullptr;
};

// A play starts at the first frame mixed after it, a scheduled play at its exact DSP frame (a past
// time at the elapsed position), each from the clip's start and ending with it.
TEST_F(AudioSourceTest, PlaysAtOnceOrOnTheDspClock) {
    source_->SetClip(Ramp(1000));
    Mix(123);
    source_->Play();
    EXPECT_TRUE(source_->IsPlaying());
    std::vector<int> heard = Mix(1100);
    EXPECT_EQ(heard[0], 0);
    EXPECT_EQ(heard[999], 999);
    EXPECT_EQ(heard[1000], -1);
    EXPECT_FALSE(source_->IsPlaying());

    struct Case {
        int start;  // Frames from now.
        int first_heard_frame, first_clip_frame;
    };
    for (const Case c : {Case{0, 0, 0}, Case{700, 700, 0}, Case{-250, 0, 250}}) {
        SCOPED_TRACE(c.start);
        source_->PlayScheduled(AudioSettings::DspTime() + Seconds(c.start));
        EXPECT_TRUE(source_->IsPlaying());
        heard = Mix(2000);
        EXPECT_EQ(heard[c.first_heard_frame], c.first_clip_frame);
        if (c.first_heard_frame > 0) {
            EXPECT_EQ(heard[c.first_heard_frame - 1], -1);
        }
    }
}

// A looping clip repeats frame after frame with no gap and no doubled frame at its seams; its
// position wraps, and Stop silences it at once.
TEST_F(AudioSourceTest, LoopsWithoutASeam) {
    source_->SetClip(Ramp(480));
    source_->SetLoop(true);
    source_->PlayScheduled(AudioSettings::DspTime() + Seconds(100));
    const std::vector<int> heard = Mix(100 + 480 * 3 + 37);
    for (int i = 0; i < 100 + 480 * 3 + 37; ++i)
        ASSERT_EQ(heard[i], i < 100 ? -1 : (i - 100) % 480) << i;
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(source_->Time(), Seconds(37), 1e-9);
    source_->Stop();
    EXPECT_EQ(Mix(500)[0], -1);
    EXPECT_FALSE(source_->IsPlaying());
}

// Pause keeps the position (or what is left of a scheduled wait) and UnPause goes on from it; the
// listener pause holds every source the same way while the clock runs on.
TEST_F(AudioSourceTest, PausesResumeWhereTheyWere) {
    source_->SetClip(Ramp(2000));
    source_->Play();
    Mix(300);
    source_->Pause();
    EXPECT_NEAR(source_->Time(), Seconds(300), 1e-9);
    EXPECT_EQ(Mix(400)[0], -1);
    source_->UnPause();
    EXPECT_EQ(Mix(10)[0], 300);

    AudioListener::SetPause(true);
    EXPECT_EQ(Mix(500)[0], -1);
    EXPECT_TRUE(source_->IsPlaying());
    AudioListener::SetPause(false);
    EXPECT_EQ(Mix(10)[0], 310);

    source_->PlayScheduled(AudioSettings::DspTime() + Seconds(600));
    Mix(200);
    source_->Pause();
    Mix(1000);
    source_->UnPause();
    const std::vector<int> heard = Mix(500);
    EXPECT_EQ(heard[399], -1);
    EXPECT_EQ(heard[400], 0);
}

// Volume is clamped and reaches the playing voice; SetTime moves a playing source.
TEST_F(AudioSourceTest, VolumeAndTime) {
    source_->SetClip(AudioClip::Create("half", std::vector<float>(4800, 0.5f), 1, kRate));
    for (const float volume : {2.0f, 0.5f, -1.0f, NAN}) {
        source_->SetVolume(volume);
        EXPECT_GE(source_->Volume(), 0.0f);
        EXPECT_LE(source_->Volume(), 1.0f);
    }
    source_->SetVolume(0.5f);
    source_->Play();
    EXPECT_FLOAT_EQ(Mix(1)[0] + 1, 0.25f * 65536.0f);

    source_->SetClip(Ramp(1000));
    source_->SetVolume(1.0f);
    source_->Play();
    Mix(10);
    source_->SetTime(Seconds(600));
    EXPECT_EQ(Mix(1)[0], 600);
}

// A source whose clip has ended never stops the sound that took its native channel since.
TEST_F(AudioSourceTest, AnEndedSourceLeavesItsChannelAlone) {
    source_->SetClip(Ramp(100));
    source_->Play();
    Mix(200);
    const std::vector<float> other(2000, 0.25f);
    const TervoxAudio audio = Tervox_CreateAudioWithData(other.data(), 1000, kRate);
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
    source_->Stop();
    EXPECT_EQ(Mix(1)[0] + 1, 0.25f * 65536.0f);
}

// A native engine made anew gets the clip's copy again at the next play.
TEST_F(AudioSourceTest, PlaysOnARecreatedNativeEngine) {
    const auto clip = Ramp(500);
    source_->SetClip(clip);
    const std::intptr_t first = clip->MixerBuffer();
    Tervox_Destroy();
    ASSERT_TRUE(Tervox_Create(kRate));
    source_->Play();
    EXPECT_NE(clip->MixerBuffer(), first);
    EXPECT_EQ(Mix(1)[0], 0);
}

}  // namespace
}  // namespace Engine

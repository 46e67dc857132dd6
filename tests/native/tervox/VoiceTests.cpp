#include <cmath>
#include <set>

#include "OfflineEngine.h"

namespace TervoxTests {
namespace {

using VoiceTest = OfflineEngine;

// A start scheduled on the DSP clock is heard from its exact output frame, block edges included, and
// the frames that follow are the buffer's frames in order.
TEST_F(VoiceTest, ScheduledStartLandsOnItsFrame) {
    const auto ramp = RampFrames(600);
    const TervoxAudio audio = Make(ramp);
    for (const int start : {0, 1, 255, 256, 257, 1000, 48000}) {
        SCOPED_TRACE(start);
        const auto base = static_cast<std::int64_t>(std::nearbyint(Tervox_GetOutputDSPTime() * kRate));
        Tervox_PlayScheduled(audio, FramesToSeconds(base + start), 1.0f, TERVOX_MIXER_BUFFERED,
                             TERVOX_CHANNEL_AUTO);
        const auto out = Pump(start + 700);
        ASSERT_EQ(FirstSound(out), start);
        for (int i = 0; i < 600; ++i) {
            ASSERT_EQ(out[(start + i) * 2], ramp[i * 2]) << i;
            ASSERT_EQ(out[(start + i) * 2 + 1], ramp[i * 2 + 1]) << i;
        }
        EXPECT_EQ(out[(start + 600) * 2], 0.0f);
    }
}

// A start in the past plays at once from the elapsed position; one past the buffer's end plays
// nothing and frees its voice.
TEST_F(VoiceTest, PastStartBeginsAtTheElapsedPosition) {
    const auto ramp = RampFrames(1000);
    const TervoxAudio audio = Make(ramp);
    Pump(5000);
    struct Case {
        int frames_ago;
        int expected_first_index;  // -1: silent
    };
    for (const Case c : {Case{1, 1}, Case{300, 300}, Case{999, 999}, Case{1000, -1}, Case{40000, -1}}) {
        SCOPED_TRACE(c.frames_ago);
        const double now = Tervox_GetOutputDSPTime();
        const uint16_t channel =
            Tervox_PlayScheduled(audio, now - FramesToSeconds(c.frames_ago), 1.0f, TERVOX_MIXER_INSTANT, 7);
        ASSERT_EQ(channel, 7);
        const auto out = Pump(1200);
        if (c.expected_first_index < 0) {
            EXPECT_EQ(FirstSound(out), -1);
        } else {
            EXPECT_EQ(FirstSound(out), 0);
            EXPECT_EQ(out[0], ramp[c.expected_first_index * 2]);
            EXPECT_EQ(out[(1000 - c.expected_first_index - 1) * 2], ramp[999 * 2]);
            EXPECT_EQ(out[(1000 - c.expected_first_index) * 2], 0.0f);
        }
    }
}

// Immediate and delayed starts count from the clock at the call.
TEST_F(VoiceTest, ImmediateAndDelayedStarts) {
    const TervoxAudio audio = Make(ConstantFrames(100, 0.25f));
    Pump(123);
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
    EXPECT_EQ(FirstSound(Pump(50)), 0);
    Pump(200);
    Tervox_PlayDelayed(audio, FramesToSeconds(77), 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
    EXPECT_EQ(FirstSound(Pump(200)), 77);
}

// Stop cancels a voice that has not started yet, and a volume set while pending is the one heard.
TEST_F(VoiceTest, StopAndVolumeActOnPendingVoices) {
    const TervoxAudio audio = Make(ConstantFrames(100, 0.5f));
    const double now = Tervox_GetOutputDSPTime();
    const uint16_t stopped = Tervox_PlayScheduled(audio, now + FramesToSeconds(1000), 1.0f,
                                                  TERVOX_MIXER_BUFFERED, TERVOX_CHANNEL_AUTO);
    const uint16_t quieter = Tervox_PlayScheduled(audio, now + FramesToSeconds(3000), 1.0f,
                                                  TERVOX_MIXER_BUFFERED, TERVOX_CHANNEL_AUTO);
    ASSERT_NE(stopped, quieter);
    Pump(500);
    EXPECT_EQ(Tervox_Stop(TERVOX_MIXER_BUFFERED, stopped), stopped);
    Tervox_SetVolume(TERVOX_MIXER_BUFFERED, quieter, 0.5f);
    EXPECT_EQ(Tervox_GetVolume(TERVOX_MIXER_BUFFERED, quieter), 0.5f);
    const auto out = Pump(3000);
    EXPECT_EQ(FirstSound(out), 2500);
    EXPECT_EQ(out[2500 * 2], 0.25f);
    EXPECT_EQ(out[2599 * 2], 0.25f);
}

// Automatic choice gives each concurrent voice its own channel; playing on a given channel replaces
// what it plays, so only one voice is heard there.
TEST_F(VoiceTest, VoiceChoiceAndReplay) {
    const TervoxAudio audio = Make(ConstantFrames(1000, 0.125f));
    std::set<uint16_t> channels;
    for (int i = 0; i < 4; ++i) {
        channels.insert(Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO));
    }
    EXPECT_EQ(channels.size(), 4u);
    EXPECT_EQ(Pump(10)[0], 0.5f);

    Tervox_Stop(TERVOX_MIXER_INSTANT, *channels.begin());
    EXPECT_EQ(Pump(10)[0], 0.375f);

    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tervox_Play(audio, 1.0f, TERVOX_MIXER_BUFFERED, 5), 5);
    }
    EXPECT_EQ(Pump(10)[0], 0.375f + 0.125f);
}

// A looping voice repeats its buffer frame after frame across block edges, with no gap and no
// repeated frame at the seam, until it is stopped; a start in the past lands at the elapsed position
// within the repetitions, and the voice keeps its channel busy.
TEST_F(VoiceTest, LoopingVoiceRepeatsSeamlessly) {
    const auto ramp = RampFrames(300);
    const TervoxAudio audio = Make(ramp);
    struct Case {
        int start;  // Frames from now; negative: in the past.
        int pump;   // Frames mixed per render call.
    };
    for (const Case c : {Case{100, 1000}, Case{0, 77}, Case{-1, 256}, Case{-1234, 300}}) {
        SCOPED_TRACE(c.start);
        const auto base = static_cast<std::int64_t>(std::nearbyint(Tervox_GetOutputDSPTime() * kRate));
        const uint16_t channel = Tervox_PlayScheduled(audio, FramesToSeconds(base + c.start), 1.0f,
                                                      TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
        ASSERT_TRUE(TervoxEngine_SetLooping(TERVOX_MIXER_INSTANT, channel, 1));
        const uint16_t other = Tervox_Play(audio, 0.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
        EXPECT_NE(other, channel);
        Tervox_Stop(TERVOX_MIXER_INSTANT, other);
        std::vector<float> out;
        while (out.size() < 2000 * 2) {
            const auto block = Pump(c.pump);
            out.insert(out.end(), block.begin(), block.end());
        }
        for (int i = 0; i < 2000; ++i) {
            const int since_start = i - c.start;
            const float expected = since_start < 0 ? 0.0f : ramp[(since_start % 300) * 2];
            ASSERT_EQ(out[i * 2], expected) << i;
        }
        Tervox_Stop(TERVOX_MIXER_INSTANT, channel);
        EXPECT_EQ(FirstSound(Pump(600)), -1);
    }
}

// Looping switched off plays the repetition under way to its end, then the voice ends.
TEST_F(VoiceTest, LoopingOffEndsTheCurrentRepetition) {
    const auto ramp = RampFrames(300);
    const TervoxAudio audio = Make(ramp);
    const uint16_t channel = Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
    TervoxEngine_SetLooping(TERVOX_MIXER_INSTANT, channel, 1);
    Pump(700);
    TervoxEngine_SetLooping(TERVOX_MIXER_INSTANT, channel, 0);
    const auto out = Pump(400);
    EXPECT_EQ(out[0], ramp[100 * 2]);
    EXPECT_EQ(out[199 * 2], ramp[299 * 2]);
    EXPECT_EQ(FirstSound(std::vector<float>(out.begin() + 200 * 2, out.end())), -1);
}

// Channels, mixers and handles outside their ranges play nothing.
TEST_F(VoiceTest, BadArgumentsPlayNothing) {
    const TervoxAudio audio = Make(ConstantFrames(10, 0.5f));
    EXPECT_EQ(Tervox_Play(audio, 1.0f, 2, TERVOX_CHANNEL_AUTO), TERVOX_CHANNEL_AUTO);
    EXPECT_EQ(Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_VOICES_PER_MIXER), TERVOX_CHANNEL_AUTO);
    EXPECT_EQ(Tervox_Play(0, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO), TERVOX_CHANNEL_AUTO);
    EXPECT_EQ(Tervox_PlayScheduled(audio, NAN, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO),
              TERVOX_CHANNEL_AUTO);
    EXPECT_EQ(Tervox_Stop(TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO), TERVOX_CHANNEL_AUTO);
    EXPECT_FALSE(TervoxEngine_SetLooping(2, 0, 1));
    EXPECT_FALSE(TervoxEngine_SetLooping(TERVOX_MIXER_INSTANT, TERVOX_VOICES_PER_MIXER, 1));
    EXPECT_EQ(FirstSound(Pump(20)), -1);
}

// With every voice of a mixer busy, an automatic choice takes the voice started longest ago.
TEST_F(VoiceTest, FullMixerTakesTheOldestVoice) {
    const TervoxAudio audio = Make(ConstantFrames(1000, 0.001f));
    std::set<uint16_t> channels;
    for (int i = 0; i < TERVOX_VOICES_PER_MIXER; ++i) {
        channels.insert(Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO));
    }
    EXPECT_EQ(channels.size(), static_cast<std::size_t>(TERVOX_VOICES_PER_MIXER));
    EXPECT_EQ(Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO), *channels.begin());
    EXPECT_EQ(Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO),
              *std::next(channels.begin()));
}

// The heard level is the product of the voice, mixer and master volumes.
TEST_F(VoiceTest, VolumesMultiply) {
    const TervoxAudio audio = Make(ConstantFrames(4000, 0.5f));
    struct Case {
        float voice, mixer, master;
    };
    for (const Case c :
         {Case{1, 1, 1}, Case{0.5f, 1, 1}, Case{1, 0.25f, 1}, Case{1, 1, 0.5f}, Case{0.5f, 0.5f, 0.5f}}) {
        Tervox_SetMixerVolume(TERVOX_MIXER_INSTANT, c.mixer);
        Tervox_SetMasterVolume(c.master);
        EXPECT_EQ(Tervox_GetMixerVolume(TERVOX_MIXER_INSTANT), c.mixer);
        EXPECT_EQ(Tervox_GetMasterVolume(), c.master);
        Pump(256);  // Lets the mixer's volume ramp settle.
        Tervox_Play(audio, c.voice, TERVOX_MIXER_INSTANT, 0);
        EXPECT_FLOAT_EQ(Pump(10)[0], 0.5f * c.voice * c.mixer * c.master);
    }
}

// Pausing silences the output and freezes the clock; resuming goes on from the same time.
TEST_F(VoiceTest, ClockIsFrozenWhilePaused) {
    const TervoxAudio audio = Make(ConstantFrames(48000, 0.5f));
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_BUFFERED, TERVOX_CHANNEL_AUTO);
    Pump(480);
    EXPECT_DOUBLE_EQ(Tervox_GetOutputDSPTime(), 0.01);
    EXPECT_TRUE(Tervox_Pause(1));
    EXPECT_TRUE(Tervox_IsPaused());
    EXPECT_EQ(FirstSound(Pump(4800)), -1);
    EXPECT_DOUBLE_EQ(Tervox_GetOutputDSPTime(), 0.01);
    EXPECT_FALSE(Tervox_Pause(0));
    EXPECT_EQ(Pump(1)[0], 0.5f);
    EXPECT_DOUBLE_EQ(Tervox_GetOutputDSPTime(), 481.0 / kRate);
}

}  // namespace
}  // namespace TervoxTests

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "OfflineEngine.h"

namespace TervoxTests {
namespace {

using BufferTest = OfflineEngine;

// Handles are never handed out twice, and a released handle plays nothing.
TEST_F(BufferTest, HandlesAreNeverReused) {
    const auto frames = ConstantFrames(10, 0.5f);
    const TervoxAudio first = Make(frames);
    ASSERT_NE(first, 0);
    Tervox_ReleaseAudio(first);
    EXPECT_EQ(Tervox_TestAudio(first), -1);
    EXPECT_EQ(Tervox_Play(first, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO), TERVOX_CHANNEL_AUTO);
    const TervoxAudio second = Make(frames);
    const TervoxAudio empty = Tervox_CreateAudio();
    EXPECT_GT(second, first);
    EXPECT_GT(empty, second);
    Tervox_ReleaseAllAudio();
    EXPECT_EQ(Tervox_TestAudio(second), -1);
    EXPECT_GT(Make(frames), empty);

    // Nor by a later engine of the same process.
    Tervox_Destroy();
    ASSERT_TRUE(Tervox_Create(kRate));
    EXPECT_GT(Make(frames), empty + 1);
}

// Releasing a buffer while voices play it (and while one waits to start) lets them finish; the
// sanitiser build shows that nothing is read after it is freed.
TEST_F(BufferTest, ReleaseWhilePlayingIsSafe) {
    const auto ramp = RampFrames(2000);
    const TervoxAudio audio = Make(ramp);
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_BUFFERED, TERVOX_CHANNEL_AUTO);
    Tervox_PlayScheduled(audio, FramesToSeconds(1500), 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
    Pump(1000);
    Tervox_ReleaseAudio(audio);
    const auto out = Pump(4000);
    EXPECT_EQ(out[0], ramp[1000 * 2]);  // Frame 1000 of the playing voice; the other waits for frame 1500.
    EXPECT_EQ(out[499 * 2], ramp[1499 * 2]);
    EXPECT_EQ(out[500 * 2], ramp[1500 * 2] + ramp[0]);
    EXPECT_EQ(out[2499 * 2], ramp[1999 * 2]);
    EXPECT_EQ(out[2500 * 2], 0.0f);
    // The buffer is gone once its voices ended; a later play of it does nothing.
    EXPECT_EQ(Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO), TERVOX_CHANNEL_AUTO);
}

// Buffers are copied at creation: changing the caller's array afterwards changes nothing heard.
// LoadAudio puts new frames behind the handle without touching a voice already playing the old ones.
TEST_F(BufferTest, DataIsCopiedAndReloadsKeepPlayingVoices) {
    auto frames = ConstantFrames(1000, 0.25f);
    const TervoxAudio audio = Make(frames);
    frames.assign(frames.size(), 0.75f);
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, 0);
    EXPECT_EQ(Pump(10)[0], 0.25f);
    ASSERT_TRUE(Tervox_LoadAudio(audio, frames.data(), 500, kRate));
    EXPECT_EQ(Tervox_TestAudio(audio), 500);
    Tervox_Play(audio, 1.0f, TERVOX_MIXER_INSTANT, 1);
    EXPECT_EQ(Pump(10)[0], 1.0f);
    EXPECT_FALSE(Tervox_LoadAudio(audio + 100, frames.data(), 500, kRate));
}

// Bad data gives the handle 0.
TEST_F(BufferTest, BadDataGivesNoHandle) {
    const auto frames = ConstantFrames(10, 0.5f);
    EXPECT_EQ(Tervox_CreateAudioWithData(nullptr, 10, kRate), 0);
    EXPECT_EQ(Tervox_CreateAudioWithData(frames.data(), 0, kRate), 0);
    EXPECT_EQ(Tervox_CreateAudioWithData(frames.data(), -1, kRate), 0);
    EXPECT_EQ(Tervox_CreateAudioWithData(frames.data(), 10, 0), 0);
}

// Buffers at other rates are resampled to the output rate: the length scales, a constant stays
// constant, a sine keeps its pitch and level.
TEST_F(BufferTest, BuffersAreResampledToTheOutputRate) {
    struct Case {
        int rate;
        int frames;
        int expected_frames;
    };
    for (const Case c : {Case{24000, 1000, 2000}, Case{44100, 44100, 48000}, Case{96000, 960, 480}}) {
        SCOPED_TRACE(c.rate);
        const TervoxAudio constant = Make(ConstantFrames(c.frames, 0.5f), c.rate);
        EXPECT_EQ(Tervox_TestAudio(constant), c.expected_frames);

        std::vector<float> sine(static_cast<std::size_t>(c.frames) * 2);
        for (int i = 0; i < c.frames; ++i) {
            sine[i * 2] = sine[i * 2 + 1] = static_cast<float>(std::sin(2 * M_PI * 440.0 * i / c.rate));
        }
        const TervoxAudio tone = Make(sine, c.rate);
        Tervox_Play(tone, 1.0f, TERVOX_MIXER_INSTANT, 0);
        const auto out = Pump(c.expected_frames);
        double max_error = 0;
        for (int i = 0; i < c.expected_frames - 4; ++i) {
            max_error = std::max(max_error, std::abs(out[i * 2] - std::sin(2 * M_PI * 440.0 * i / kRate)));
        }
        EXPECT_LT(max_error, 1e-2);
    }
}

// The offline backend writes what it mixes to a float WAV file with the right header.
TEST_F(BufferTest, OfflineMixGoesToAWavFile) {
    const auto path = std::filesystem::temp_directory_path() / "tervox_offline_test.wav";
    ASSERT_TRUE(TervoxOffline_BeginWav(path.c_str()));
    Tervox_Play(Make(ConstantFrames(100, 0.5f)), 1.0f, TERVOX_MIXER_INSTANT, TERVOX_CHANNEL_AUTO);
    TervoxOffline_Render(nullptr, 300);
    TervoxOffline_EndWav();

    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(bytes.size(), 44u + 300u * 8u);
    auto u32 = [&](int at) {
        std::uint32_t value;
        std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    EXPECT_EQ(std::string(bytes.data(), 4), "RIFF");
    EXPECT_EQ(u32(24), static_cast<std::uint32_t>(kRate));
    EXPECT_EQ(u32(40), 300u * 8u);
    float first, last_sound, after;
    std::memcpy(&first, bytes.data() + 44, 4);
    std::memcpy(&last_sound, bytes.data() + 44 + 99 * 8, 4);
    std::memcpy(&after, bytes.data() + 44 + 100 * 8, 4);
    EXPECT_EQ(first, 0.5f);
    EXPECT_EQ(last_sound, 0.5f);
    EXPECT_EQ(after, 0.0f);
    std::filesystem::remove(path);
}

// Without an engine every call is harmless and answers its "nothing" value.
TEST(TervoxWithoutEngine, CallsAnswerNothing) {
    ASSERT_FALSE(Tervox_IsValid());
    const float frames[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    EXPECT_EQ(Tervox_CreateAudioWithData(frames, 2, kRate), 0);
    EXPECT_EQ(Tervox_Play(1, 1.0f, 0, TERVOX_CHANNEL_AUTO), TERVOX_CHANNEL_AUTO);
    EXPECT_EQ(Tervox_GetOutputDSPTime(), 0.0);
    EXPECT_FALSE(Tervox_SetLowpass(0, 1000.0f, 0.7f, 1.0f));
    EXPECT_EQ(TervoxOffline_Render(nullptr, 10), 0);
    Tervox_ReleaseAudio(1);
    Tervox_Destroy();
}

// The offline engine reports its block length and no device latency.
TEST_F(BufferTest, OutputQueries) {
    EXPECT_DOUBLE_EQ(Tervox_GetOutputBufferSize(), 256.0 / kRate);
    EXPECT_DOUBLE_EQ(Tervox_GetOutputBufferPadding(), 0.0);
    EXPECT_DOUBLE_EQ(Tervox_GetOutputLatencyMeasured(), 256.0 / kRate);
    EXPECT_TRUE(Tervox_IsLowLatency());
    EXPECT_TRUE(Tervox_Create(kRate));  // A second create keeps the engine.
    EXPECT_TRUE(Tervox_IsValid());
}

}  // namespace
}  // namespace TervoxTests

namespace TervoxTests {
namespace {

std::vector<std::string>& SinkLines() {
    static std::vector<std::string> lines;
    return lines;
}

// An installed sink receives the library's lines, here why the device could not be opened.
TEST(TervoxLogTest, SinkReceivesTheReasonOfAFailedCreate) {
    ASSERT_TRUE(Tervox_SetDebugLogFunction([](const char* line) { SinkLines().emplace_back(line); }));
    TervoxOffline_Use(0);
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(Tervox_Create(kRate));
    unsetenv("SDL_AUDIODRIVER");
    Tervox_SetDebugLogFunction(nullptr);
    ASSERT_EQ(SinkLines().size(), 1u);
    EXPECT_EQ(SinkLines()[0].rfind("[Tervox] error: SDL audio could not start", 0), 0u) << SinkLines()[0];
}

}  // namespace
}  // namespace TervoxTests

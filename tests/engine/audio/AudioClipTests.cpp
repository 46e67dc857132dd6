/*
 * Checks that audio clips made from silence, from PCM in memory and from files agree on one
 * contract: sizes and offsets count frames, while the data itself is interleaved floats. The file
 * tests first encode a known sine into the temporary directory, then open it as a clip, load it
 * and compare what comes back. Reading a file clip depends on its load state, so GetData is tried
 * both after a load and after an unload. The tests share no clip, and each file has its own name
 * and is removed by the test that wrote it.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace Engine {
namespace {

// Writes a stereo sine (left) and its half (right) with libsndfile and answers the path.
std::filesystem::path WriteSound(const char* name, int format, int frames, int rate) {
    const auto path = std::filesystem::temp_directory_path() / name;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        // Frame i occupies floats 2i and 2i + 1. The differing right channel lets a reader that
        // swaps or merges channels be noticed.
        samples[i * 2] = static_cast<float>(0.5 * std::sin(2 * M_PI * 440.0 * i / rate));
        samples[i * 2 + 1] = samples[i * 2] * 0.5f;
    }
    sf_writef_float(file, samples.data(), frames);
    // Closing completes the file on disk, so it has to come before the path is handed to a reader.
    sf_close(file);
    return path;
}

// A silent clip of four hours stores nothing, yet reads as zeros anywhere up to its end.
TEST(AudioClipTest, SilentOfHours) {
    // This is 691,200,000 frames; as stereo floats they would take about 5.5 GB if they were
    // stored.
    constexpr std::int64_t kFrames = std::int64_t{4} * 3600 * 48000;
    auto clip = AudioClip::CreateSilent("silence", kFrames, 2, 48000);
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsSilent());
    EXPECT_EQ(clip->Samples(), kFrames);
    EXPECT_DOUBLE_EQ(clip->Length(), 14400.0);
    EXPECT_EQ(clip->LoadState(), AudioClipLoadState::Loaded);
    std::vector<float> data(6, 1.0f);
    // The buffer holds three frames but only two remain, so four floats become zero and the last
    // two keep their 1.0.
    ASSERT_TRUE(clip->GetData(data, kFrames - 2));
    EXPECT_EQ(data, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(clip->GetData(data, kFrames + 1));
    EXPECT_FALSE(AudioClip::Create("tone", std::vector<float>(2), 2, 100)->IsSilent());
    EXPECT_EQ(AudioClip::CreateSilent("bad", -1, 2, 48000), nullptr);
    EXPECT_EQ(AudioClip::CreateSilent("bad", 10, 0, 48000), nullptr);
}

// A clip from PCM reports its shape and hands its data back from any frame.
TEST(AudioClipTest, FromPcm) {
    const std::vector<float> pcm{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    auto clip = AudioClip::Create("tone", pcm, 2, 100);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 100);
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_DOUBLE_EQ(clip->Length(), 0.03);
    EXPECT_EQ(clip->LoadState(), AudioClipLoadState::Loaded);
    std::vector<float> data(4);
    // The offset is in frames: 1 skips two floats, so reading starts at 0.3.
    ASSERT_TRUE(clip->GetData(data, 1));
    EXPECT_EQ(data, (std::vector<float>{0.3f, 0.4f, 0.5f, 0.6f}));
    EXPECT_FALSE(clip->GetData(data, 4));
    EXPECT_FALSE(clip->UnloadAudioData());

    // Six floats cannot be divided into whole frames of four channels.
    EXPECT_EQ(AudioClip::Create("odd", pcm, 4, 100), nullptr);
    EXPECT_EQ(AudioClip::Create("rate", pcm, 2, 0), nullptr);

    clip->Destroy();
    EXPECT_TRUE(clip->IsDestroyed());
    EXPECT_FALSE(clip->GetData(data, 0));
}

// WAV and OGG/Vorbis files decode to their frames; a file clip unloads and loads again.
TEST(AudioClipTest, FromFiles) {
    struct Case {
        const char* name;
        int format;
        double tolerance;
    };
    // A 16-bit step is about 3e-5, so 1e-4 is enough for WAV, while Vorbis is lossy and needs a
    // far wider margin.
    for (const Case c : {Case{"clip_test.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1e-4},
                         Case{"clip_test.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.05}}) {
        SCOPED_TRACE(c.name);
        const auto path = WriteSound(c.name, c.format, 4410, 44100);
        auto clip = AudioClip::FromFile(path.string(), false);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), std::filesystem::path(c.name).stem().string());
        // Passing false leaves the samples unloaded, yet the channel count and frequency are
        // already known.
        EXPECT_EQ(clip->LoadState(), AudioClipLoadState::Unloaded);
        EXPECT_EQ(clip->Channels(), 2);
        EXPECT_EQ(clip->Frequency(), 44100);
        ASSERT_TRUE(clip->LoadAudioData());
        EXPECT_EQ(clip->Samples(), 4410);
        std::vector<float> data(static_cast<std::size_t>(clip->Samples()) * 2);
        ASSERT_TRUE(clip->GetData(data, 0));
        double max_error = 0;
        // The first 100 and last 110 frames are left out of the comparison.
        for (int i = 100; i < 4300; ++i) {
            const double expected = 0.5 * std::sin(2 * M_PI * 440.0 * i / 44100);
            max_error = std::max(
                {max_error, std::abs(data[i * 2] - expected), std::abs(data[i * 2 + 1] - expected / 2)});
        }
        EXPECT_LT(max_error, c.tolerance);
        EXPECT_TRUE(clip->UnloadAudioData());
        EXPECT_EQ(clip->LoadState(), AudioClipLoadState::Unloaded);
        EXPECT_FALSE(clip->GetData(data, 0));
        EXPECT_TRUE(clip->LoadAudioData());
        std::filesystem::remove(path);
    }
}

// A file that is not sound gives no clip.
TEST(AudioClipTest, NotSound) {
    const auto path = std::filesystem::temp_directory_path() / "clip_test_not_sound.wav";
    { std::ofstream(path) << "plain text"; }
    // The temporary stream above was destroyed at the end of its statement, so the text is already
    // on disk here.
    EXPECT_EQ(AudioClip::FromFile(path.string()), nullptr);
    EXPECT_EQ(AudioClip::FromFile("/no/such/file.wav"), nullptr);
    std::filesystem::remove(path);
}

// A clip opened on demand learns its shape at its load; a file cut inside its header, or no file,
// leaves the load Failed with nothing logged.
TEST(AudioClipTest, OnDemandFiles) {
    const auto path = WriteSound("clip_test_on_demand.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 441, 44100);
    auto clip = AudioClip::FromFileOnDemand(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 0);
    EXPECT_EQ(clip->LoadState(), AudioClipLoadState::Unloaded);
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 44100);
    EXPECT_EQ(clip->Samples(), 441);

    // Thirty bytes cover the 12-byte RIFF header, the 8-byte chunk header and only 10 of the 16
    // format bytes.
    std::filesystem::resize_file(path, 30);
    Log::ScopedCapture log;
    for (const std::string& file : {path.string(), std::string("/no/such/file.wav")}) {
        // Unlike FromFile, this gives a clip even for a missing path; the failure appears only at
        // the load.
        auto broken = AudioClip::FromFileOnDemand(file);
        EXPECT_FALSE(broken->LoadAudioData()) << file;
        EXPECT_EQ(broken->LoadState(), AudioClipLoadState::Failed) << file;
    }
    EXPECT_TRUE(log.Entries().empty());
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace Engine

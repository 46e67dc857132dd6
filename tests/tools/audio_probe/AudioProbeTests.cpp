#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <vector>

#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "tools/audio_probe/AudioProbe.h"

namespace Tools {
namespace {

void IgnoreNativeLog(const char*) {}

// A mono 100 Hz sine at a tenth of full scale: it changes by far less than the click from one frame
// to the next, so the click's first frame stands out as a jump of 0.5.
std::filesystem::path WriteSong(int rate, double seconds) {
    const auto path =
        std::filesystem::temp_directory_path() /
        ("audio_probe_song_" + std::to_string(::getpid()) + "_" + std::to_string(rate) + ".wav");
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    EXPECT_NE(file, nullptr);
    const auto frames = static_cast<int>(seconds * rate);
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[i] = static_cast<float>(0.05 + 0.1 * std::sin(2 * M_PI * 100.0 * i / rate));
    }
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
    return path;
}

std::vector<float> ReadStereo(const std::filesystem::path& path, int& rate) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    EXPECT_NE(file, nullptr);
    EXPECT_EQ(info.channels, 2);
    rate = info.samplerate;
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

// Offline, the mix is written at 48 kHz with the song's first frame at frame 0 and the click
// starting at exactly frame 48,000, for a song at the output rate and one that is resampled.
TEST(AudioProbeTest, OfflineClickLandsOnFrame48000) {
    Plugins::Tervox::Audio::Tervox::SetDebugLogFunction(&IgnoreNativeLog);
    for (const int song_rate : {48000, 44100}) {
        SCOPED_TRACE(song_rate);
        const auto song = WriteSong(song_rate, 2.0);
        const auto mix = std::filesystem::temp_directory_path() /
                         ("audio_probe_mix_" + std::to_string(::getpid()) + ".wav");
        std::ostringstream out;
        ASSERT_EQ(AudioProbe::Run({song.string(), mix.string()}, out), 0) << out.str();

        int rate = 0;
        const std::vector<float> frames = ReadStereo(mix, rate);
        EXPECT_EQ(rate, 48000);
        ASSERT_GE(frames.size(), 2u * 96000u);
        EXPECT_FLOAT_EQ(frames[0], 0.05f);
        EXPECT_FLOAT_EQ(frames[1], 0.05f);
        for (int i = 1; i < 48000; ++i) {
            ASSERT_LT(std::abs(frames[i * 2] - frames[(i - 1) * 2]), 0.01f) << i;
        }
        EXPECT_NEAR(frames[48000 * 2] - frames[47999 * 2], 0.5f, 0.01f);
        std::filesystem::remove(song);
        std::filesystem::remove(mix);
    }
}

// A file that is not sound is reported and nothing is left running.
TEST(AudioProbeTest, UnplayableFile) {
    Plugins::Tervox::Audio::Tervox::SetDebugLogFunction(&IgnoreNativeLog);
    std::ostringstream out;
    EXPECT_EQ(AudioProbe::Run({"/no/such/song.wav", "/tmp/audio_probe_unused.wav"}, out), 1);
    EXPECT_NE(out.str().find("cannot be played"), std::string::npos);
    EXPECT_FALSE(Plugins::Tervox::Audio::Tervox::IsValid());
}

}  // namespace
}  // namespace Tools

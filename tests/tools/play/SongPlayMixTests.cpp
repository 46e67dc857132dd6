#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;

constexpr double kStepMs = 1000.0 / 60.0;
constexpr int kLeadInMs = 2000;

// A silent stereo song, so that every sound in the mix is a hit sound.
void WriteSilence(const fs::path& path, double seconds) {
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    const std::vector<float> frames(static_cast<std::size_t>(seconds * 44100) * 2, 0.0f);
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / 2));
    sf_close(file);
}

// Times in ms at which sound starts after at least 100 ms of silence.
std::vector<double> Onsets(const Engine::AudioClip& mix) {
    std::vector<float> samples(static_cast<std::size_t>(mix.Samples() * mix.Channels()));
    EXPECT_TRUE(mix.GetData(samples, 0));
    std::vector<double> onsets;
    const double rate = mix.Frequency();
    long last_sound = -static_cast<long>(rate);
    for (long frame = 0; frame < mix.Samples(); ++frame) {
        if (std::abs(samples[frame * mix.Channels()]) > 1e-5f) {
            if (frame - last_sound > rate / 10) {
                onsets.push_back(frame * 1000.0 / rate);
            }
            last_sound = frame;
        }
    }
    return onsets;
}

// On a silent song, each tap of an automatic play starts sounding within one frame step after its
// note's time (the automatic player judges at the first frame at or after the note), and the mix
// lasts the lead-in and the whole song.
TEST(SongPlayMixTest, TapSoundsStartWithinOneFrameOfTheirNotes) {
    const fs::path folder = fs::temp_directory_path() / "lumivane-song-play-test";
    fs::create_directories(folder);
    WriteSilence(folder / "silence.wav", 6.0);
    const std::vector<int> notes{1000, 1503, 2017, 2600, 3333, 4008, 4750};
    {
        std::ofstream chart(folder / "taps.chart");
        chart << "OFFSET(0);BPM(0,120);";
        for (std::size_t i = 0; i < notes.size(); ++i) {
            chart << "TAP(" << notes[i] << "," << i % 4 << ");";
        }
    }
    const fs::path out = folder / "mix.wav";
    fs::remove(out);
    const std::string command = std::string(LUMIVANE_PLAY_TOOL) + " --auto --chart " +
                                (folder / "taps.chart").string() + " --audio " +
                                (folder / "silence.wav").string() + " --audio-out " + out.string() + " > " +
                                (folder / "result.json").string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const auto mix = Engine::AudioClip::FromFile(out.string());
    ASSERT_NE(mix, nullptr);
    EXPECT_NEAR(mix->Length() * 1000.0, kLeadInMs + 6000.0, kStepMs);
    const std::vector<double> onsets = Onsets(*mix);
    ASSERT_EQ(onsets.size(), notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(notes[i]);
        EXPECT_GE(onsets[i], notes[i] + kLeadInMs - 0.5);
        EXPECT_LE(onsets[i], notes[i] + kLeadInMs + kStepMs + 0.5);
    }
}

}  // namespace

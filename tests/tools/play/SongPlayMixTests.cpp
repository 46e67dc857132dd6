#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "support/MixOnsets.h"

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

class MixTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(folder_);
        WriteSilence(folder_ / "silence.wav", 6.0);
        std::ofstream chart(folder_ / "taps.chart");
        chart << "OFFSET(0);BPM(0,120);";
        for (std::size_t i = 0; i < kNotes.size(); ++i) {
            chart << "TAP(" << kNotes[i] << "," << i % 4 << ");";
        }
    }

    // Runs the command with its output thrown away and reads back the mix it wrote.
    std::shared_ptr<Engine::AudioClip> RunForMix(const std::string& command) {
        const fs::path out = folder_ / "mix.wav";
        fs::remove(out);
        EXPECT_EQ(std::system((command + " --audio-out " + out.string() + " > " +
                               (folder_ / "result.json").string() + " 2>/dev/null")
                                  .c_str()),
                  0);
        return Engine::AudioClip::FromFile(out.string());
    }

    static std::vector<double> OnsetsMs(const Engine::AudioClip& mix) {
        std::vector<double> onsets = Testing::MixOnsets(mix);
        for (double& onset : onsets)
            onset *= 1000.0;
        return onsets;
    }

    const std::vector<int> kNotes{1000, 1503, 2017, 2600, 3333, 4008, 4750};
    // One folder per test, so suites run in parallel never overwrite each other's files.
    const fs::path folder_ =
        fs::temp_directory_path() / (std::string("lumivane-song-play-") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// On a silent song, each tap of an automatic play starts sounding within one frame step after its
// note's time (the automatic player judges at the first frame at or after the note), and the mix
// lasts the lead-in and the whole song.
TEST_F(MixTest, TapSoundsStartWithinOneFrameOfTheirNotes) {
    const auto mix =
        RunForMix(std::string(LUMIVANE_PLAY_TOOL) + " --auto --chart " + (folder_ / "taps.chart").string() +
                  " --audio " + (folder_ / "silence.wav").string());
    ASSERT_NE(mix, nullptr);
    EXPECT_NEAR(mix->Length() * 1000.0, kLeadInMs + 6000.0, kStepMs);
    const std::vector<double> onsets = OnsetsMs(*mix);
    ASSERT_EQ(onsets.size(), kNotes.size());
    for (std::size_t i = 0; i < kNotes.size(); ++i) {
        SCOPED_TRACE(kNotes[i]);
        EXPECT_GE(onsets[i], kNotes[i] + kLeadInMs - 0.5);
        EXPECT_LE(onsets[i], kNotes[i] + kLeadInMs + kStepMs + 0.5);
    }
}

// The game's headless mix holds the whole run: a play of the same chart, begun after its load,
// sounds every tap a note's distance after the first (within one frame step), and the file lasts
// as long as the frames that ran, the load included.
TEST_F(MixTest, GameMixHoldsTheWholeRun) {
    const auto mix = RunForMix(std::string(LUMIVANE_GAME) + " --headless --no-render --auto --play " +
                               (folder_ / "taps.chart").string());
    ASSERT_NE(mix, nullptr);
    const std::vector<double> onsets = OnsetsMs(*mix);
    ASSERT_EQ(onsets.size(), kNotes.size());
    for (std::size_t i = 1; i < kNotes.size(); ++i) {
        SCOPED_TRACE(kNotes[i]);
        EXPECT_NEAR(onsets[i] - onsets[0], kNotes[i] - kNotes[0], kStepMs + 0.5);
    }
    EXPECT_GE(mix->Length() * 1000.0, onsets[0] + kNotes.back() - kNotes[0]);
    EXPECT_GE(onsets[0], kLeadInMs + kNotes[0]);
}

}  // namespace

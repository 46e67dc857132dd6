#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "prefabs/offset_calibration/CalibrationAnalyzer.h"
#include "prefabs/offset_calibration/ClickTrack.h"
#include "support/MixOnsets.h"

namespace {

namespace fs = std::filesystem;
using Lumivane::Prefabs::Settings::CalibrationAnalyzer;
using Lumivane::Prefabs::Settings::ClickTrack;

class CalibrateToolTest : public ::testing::Test {
  protected:
    void SetUp() override { fs::create_directories(folder_); }

    // Runs the tool with the arguments and reads its JSON.
    nlohmann::json Run(const std::string& arguments) {
        const fs::path out = folder_ / "result.json";
        const std::string command = std::string(LUMIVANE_CALIBRATE_TOOL) + " " + arguments + " > " +
                                    out.string() + " 2> " + (folder_ / "log.txt").string();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream file(out);
        return nlohmann::json::parse(file);
    }

    // One folder per test, so suites run in parallel never overwrite each other's files.
    const fs::path folder_ =
        fs::temp_directory_path() / (std::string("lumivane-calibrate-") +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A tapper late or early by the same amount on every click is measured as exactly that, and
// confirming hands it back; early taps reach the panel after the click was heard, stamped with
// their own time.
TEST_F(CalibrateToolTest, ASteadyTapperIsMeasured) {
    for (const int offset : {37, -140}) {
        SCOPED_TRACE(offset);
        const nlohmann::json result = Run("--tapper-offset " + std::to_string(offset));
        EXPECT_NEAR(result["suggested"].get<int>(), offset, 1);
        EXPECT_TRUE(result["reliable"].get<bool>());
        EXPECT_EQ(result["measured"], 4);
        EXPECT_EQ(result["kept"], 4);
        EXPECT_EQ(result["applied"], result["suggested"]);
        EXPECT_EQ(result["hint"], "calibration.hint.done");
        EXPECT_EQ(result["injected"], nlohmann::json(std::vector<int>(20, offset)));
    }
}

// A tapper 420 ms late is measured as such, but what confirming stores is clamped to 350.
TEST_F(CalibrateToolTest, AVeryLateTapperIsClampedTo350) {
    const nlohmann::json result = Run("--tapper-offset 420");
    EXPECT_NEAR(result["suggested"].get<int>(), 420, 1);
    EXPECT_TRUE(result["reliable"].get<bool>());
    EXPECT_EQ(result["applied"], 350);
    EXPECT_EQ(result["hint"], "calibration.hint.clamped");
}

// With jitter the suggestion is what the analysis gives for the offsets the tapper put on the
// clicks, within 1 ms, for every seed: audio clock, timestamps and input delay add no error.
TEST_F(CalibrateToolTest, AJitteringTapperIsMeasuredAsItTapped) {
    for (int seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        const nlohmann::json result = Run("--tapper-offset 37 --jitter 20 --seed " + std::to_string(seed));
        const std::vector<int> injected = result["injected"].get<std::vector<int>>();
        ASSERT_EQ(injected.size(), 20u);
        CalibrationAnalyzer analyzer;
        for (int beat = 0; beat < ClickTrack::kClickCount; ++beat) {
            EXPECT_GE(injected[beat], 17);
            EXPECT_LE(injected[beat], 57);
            analyzer.Record(ClickTrack::ClickTimeMs(beat) + injected[beat]);
        }
        const auto expected = analyzer.Analyze();
        EXPECT_NEAR(result["suggested"].get<int>(), expected.Suggested, 1);
        EXPECT_NEAR(result["median"].get<double>(), expected.Median, 1e-6);
        EXPECT_EQ(result["kept"].get<int>(), expected.Kept);
        EXPECT_EQ(result["reliable"].get<bool>(), expected.Reliable());
    }
}

// The mix holds the 20 clicks where the track puts them: the first 1 s after the tap that started
// the run, then one every 600 ms, the accented four (4, 8, 12, 16) sounding 160 ms, the others 40 ms.
TEST_F(CalibrateToolTest, TheMixHasTheClicksWhereTheTrackPutsThem) {
    const fs::path mix_path = folder_ / "mix.wav";
    const nlohmann::json result = Run("--tapper-offset 37 --audio-out " + mix_path.string());
    const auto mix = Engine::AudioClip::FromFile(mix_path.string());
    ASSERT_NE(mix, nullptr);
    EXPECT_LT(mix->Length(), 20.0);
    const std::vector<double> onsets = Testing::MixOnsets(*mix);
    ASSERT_EQ(onsets.size(), 20u);

    std::vector<float> samples(static_cast<std::size_t>(mix->Samples() * mix->Channels()));
    ASSERT_TRUE(mix->GetData(samples, 0));
    const double rate = mix->Frequency();
    const double first_ms = result["startTapMs"].get<double>() + 1000.0;
    for (int beat = 0; beat < ClickTrack::kClickCount; ++beat) {
        SCOPED_TRACE(beat);
        // The first sample of a click is sin(0), so its sound starts one frame in.
        EXPECT_NEAR(onsets[beat] * 1000.0, first_ms + 600.0 * beat, 1000.0 / rate + 1e-6);
        // How long it sounds: up to its last loud sample before the next click.
        auto frame = static_cast<long>(onsets[beat] * rate);
        long last = frame;
        for (; frame < mix->Samples() && frame < static_cast<long>((onsets[beat] + 0.4) * rate); ++frame) {
            if (std::abs(samples[static_cast<std::size_t>(frame) * 2]) > 1e-5f)
                last = frame;
        }
        const double length_ms = (last - onsets[beat] * rate) * 1000.0 / rate;
        EXPECT_NEAR(length_ms, ClickTrack::IsAccented(beat) ? 160.0 : 40.0, 1.0);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "prefabs/offset_calibration/CalibrationAnalyzer.h"
#include "prefabs/offset_calibration/ClickTrack.h"

namespace Lumivane::Prefabs::Settings {
namespace {

// One tap on the click track's clock, and how it must be counted.
struct TapCase {
    double time_ms;
    int beat;
    double offset_ms;  // NaN for an ignored tap
    TapKind kind;
};

// Taps are matched to the first click they lie within [-150, +450) ms of; only the first tap on an
// accented click is measured.
TEST(CalibrationAnalyzerTest, ClassifiesEachTapAgainstItsClick) {
    const double nan = std::nan("");
    const std::vector<TapCase> cases{
        {2760, 4, -140, TapKind::Measured},    // 140 ms before click 4, 460 ms after click 3
        {2740, 3, 440, TapKind::Preparation},  // still click 3's
        {340, -1, nan, TapKind::Ignored},      // before the first click's window
        {350, 0, -150, TapKind::Preparation},  // the window's early edge belongs to it
        {950, 1, -150, TapKind::Preparation},  // click 0's late edge is click 1's early one
        {5300, 8, 0, TapKind::Measured},
        {5330, 8, 30, TapKind::Repeated},  // a second tap on click 8
        {12320, 19, 420, TapKind::Preparation},
        {12350, -1, nan, TapKind::Ignored},  // past the last click's window
    };
    CalibrationAnalyzer analyzer;
    for (const TapCase& tap : cases) {
        SCOPED_TRACE(tap.time_ms);
        EXPECT_EQ(analyzer.Record(tap.time_ms), tap.kind);
        EXPECT_EQ(analyzer.Taps().back().Beat, tap.beat);
        if (std::isnan(tap.offset_ms)) {
            EXPECT_TRUE(std::isnan(analyzer.Taps().back().OffsetMs));
        } else {
            EXPECT_DOUBLE_EQ(analyzer.Taps().back().OffsetMs, tap.offset_ms);
        }
    }
    EXPECT_EQ(analyzer.Taps().size(), cases.size());
}

struct AnalysisCase {
    std::string name;
    // (beat, offset ms) of each tap, in tapping order.
    std::vector<std::pair<int, double>> taps;
    int measured;
    int kept;
    double median;
    double mad;
    int suggested;
    bool reliable;
    bool clamped;
};

// The analysis keeps per accented click the tap nearest the median of all accented taps, drops
// values beyond max(4.5 x MAD, 60) ms of their median, and suggests the kept median rounded half
// to even; reliability needs all four clicks, three kept values and a MAD of at most 40 ms.
TEST(CalibrationAnalyzerTest, AnalysesTheAccentedTaps) {
    const std::vector<AnalysisCase> cases{
        // m = 33.5, MAD 2.5, threshold 60: +200 is dropped.
        {"outlier dropped", {{4, 30}, {8, 32}, {12, 35}, {16, 200}}, 4, 3, 32, 2, 32, true, false},
        // Overall median 32: click 8's second tap is the nearer one and is chosen.
        {"repeat nearer the median",
         {{4, 30}, {8, 100}, {8, 31}, {12, 32}, {16, 35}},
         4,
         4,
         31.5,
         1,
         32,
         true,
         false},
        {"half to even", {{4, 30}, {8, 30}, {12, 31}, {16, 31}}, 4, 4, 30.5, 0.5, 30, true, false},
        {"beyond the limit", {{4, 420}, {8, 420}, {12, 420}, {16, 420}}, 4, 4, 420, 0, 420, true, true},
        {"early taps", {{4, -140}, {8, -140}, {12, -140}, {16, -140}}, 4, 4, -140, 0, -140, true, false},
        {"negative half to even",
         {{4, -140}, {8, -149}, {12, -140}, {16, -149}},
         4,
         4,
         -144.5,
         4.5,
         -144,
         true,
         false},
        // Preparation taps never count.
        {"three clicks", {{0, 0}, {4, 20}, {8, 22}, {12, 24}}, 3, 3, 22, 2, 22, false, false},
        {"too uneven", {{4, 0}, {8, 100}, {12, 0}, {16, 100}}, 4, 4, 50, 50, 50, false, false},
        {"two kept of three", {{4, 0}, {8, 0}, {12, 300}}, 3, 2, 0, 0, 0, false, false},
    };
    for (const AnalysisCase& test : cases) {
        SCOPED_TRACE(test.name);
        CalibrationAnalyzer analyzer;
        for (const auto& [beat, offset] : test.taps)
            analyzer.Record(ClickTrack::ClickTimeMs(beat) + offset);
        const CalibrationResult result = analyzer.Analyze();
        EXPECT_EQ(result.Taps, static_cast<int>(test.taps.size()));
        EXPECT_EQ(result.Measured, test.measured);
        EXPECT_EQ(result.Kept, test.kept);
        EXPECT_DOUBLE_EQ(result.Median, test.median);
        EXPECT_DOUBLE_EQ(result.Mad, test.mad);
        EXPECT_EQ(result.Suggested, test.suggested);
        EXPECT_EQ(result.Reliable(), test.reliable);
        EXPECT_EQ(result.Clamped(), test.clamped);
    }
}

// A run without a tap on an accented click has nothing to measure.
TEST(CalibrationAnalyzerTest, NoAccentedTapGivesNoMedian) {
    CalibrationAnalyzer analyzer;
    analyzer.Record(ClickTrack::ClickTimeMs(1));
    analyzer.Record(100);
    const CalibrationResult result = analyzer.Analyze();
    EXPECT_EQ(result.Taps, 2);
    EXPECT_EQ(result.Measured, 0);
    EXPECT_EQ(result.Kept, 0);
    EXPECT_TRUE(std::isnan(result.Median));
    EXPECT_TRUE(std::isnan(result.Mad));
    EXPECT_EQ(result.Suggested, 0);
    EXPECT_FALSE(result.Reliable());
}

}  // namespace
}  // namespace Lumivane::Prefabs::Settings

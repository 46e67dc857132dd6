/*
 * Puts charts through the whole path of reading, writing and building, using the demo files on
 * disk and generated text. Files are read as raw bytes, turned into a Chart, written back by
 * ChartWriter and compared as text or field by field; BuildAll goes on to make the runtimes that
 * play needs. The random tests use fixed seeds, and the damage test accepts a refusal as long as
 * it is one of the expected exceptions.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChartComparison.h"
#include "ChartTestSupport.h"
#include "gameplay/chart/ChartReadException.h"
#include "gameplay/chart/ChartWriter.h"
#include "gameplay/chart/GroupRuntime.h"

namespace Lumivane::Gameplay::Chart {
namespace {

using Testing::ExpectSameCharts;
using Testing::ReadText;

// Directory order is unspecified, so the paths are sorted; the seeded damage below then meets the
// charts in the same order on each run.
std::vector<std::filesystem::path> DemoCharts() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(LUMIVANE_CHART_DATA_DIR)) {
        if (entry.path().extension() == ".chart" && entry.path().filename().string().starts_with("demo-")) {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

// Binary mode keeps line endings as they are on disk, which the exact comparison with the writer's
// output needs. A file that cannot be opened gives an empty string, not an error.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Reads, builds every group, and returns the runtimes.
std::vector<std::unique_ptr<GroupRuntime>> BuildAll(Chart& chart) {
    // Checked before any runtime exists, so a chart that cannot be played is refused as a whole.
    // The position of a group in the chart becomes its runtime's index.
    GroupRuntime::RequirePlayable(chart);
    std::vector<std::unique_ptr<GroupRuntime>> runtimes;
    for (std::size_t i = 0; i < chart.groups.size(); ++i) {
        runtimes.push_back(std::make_unique<GroupRuntime>(static_cast<int>(i)));
        runtimes.back()->Build(*chart.groups[i]);
    }
    return runtimes;
}

// The demo charts are canonical, build, and use every statement, note kind and easing.
TEST(BundledChartTest, CanonicalAndComplete) {
    const auto paths = DemoCharts();
    ASSERT_GE(paths.size(), 2u);
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        const std::string text = FileText(path);
        const auto chart = ReadText(text);
        // Canonical means that writing the chart gives back the file byte for byte, so a demo file
        // edited into another layout fails here.
        EXPECT_EQ(ChartWriter::ToText(*chart), text);
        EXPECT_NO_THROW(BuildAll(*chart));
        std::size_t beats = 0, speeds = 0, lane_taps = 0, empty_tracks = 0, track_taps = 0, catches = 0;
        std::set<Runtime::EasingType> easings;
        std::set<Notes::HookEndingType> endings;
        bool single_node_slide = false;
        for (const auto& group : chart->groups) {
            beats += group->beat_events.size();
            speeds += group->speed_events.size();
            lane_taps += group->lane_taps.size();
            for (const auto& block : group->track_blocks) {
                empty_tracks += block->HasNotes() ? 0 : 1;
                track_taps += block->track_taps.size();
                catches += block->catches.size();
                for (const auto& slide : block->slide_chains) {
                    // A slide without segments consists of a single node. Such slides add nothing
                    // to the easings, so they are noted apart.
                    single_node_slide = single_node_slide || slide->segments.empty();
                    for (const auto& segment : slide->segments) {
                        easings.insert(segment->XEasing());
                        easings.insert(segment->WidthEasing());
                    }
                }
            }
            for (const auto& hook : group->hook_chains) {
                for (const auto& segment : hook->segments) {
                    endings.insert(segment->Ending().Type());
                }
            }
        }
        EXPECT_GE(chart->groups.size(), 3u);
        // The product is zero as soon as one of the counts is zero, so a single check requires
        // every kind to appear in this chart.
        EXPECT_GT(beats * speeds * lane_taps * empty_tracks * track_taps * catches, 0u);
        // Each demo chart must use four different easings, counting position and width together,
        // and both hook endings by itself; the sets start empty for each file.
        EXPECT_EQ(easings.size(), 4u);
        EXPECT_EQ(endings.size(), 2u);
        EXPECT_TRUE(single_node_slide);
        EXPECT_TRUE(std::any_of(chart->groups.begin(), chart->groups.end(),
                                [](const auto& group) { return !group->settings->judged; }));
    }
}

// Reading a chart's written text gives the same chart.
TEST(BundledChartTest, ReadWriteReadKeepsTheChart) {
    for (const auto& path : DemoCharts()) {
        SCOPED_TRACE(path.string());
        const auto chart = ReadText(FileText(path));
        ExpectSameCharts(*chart, *ReadText(ChartWriter::ToText(*chart)));
    }
}

// Random floats of every magnitude survive the six-decimal text within 5e-7.
TEST(BundledChartTest, RandomFloatsRoundTrip) {
    std::mt19937 random(5);
    auto any_float = [&random] {
        // The exponent runs from -7 to 4, so magnitudes go from 1e-7 to 10000. The cast to int
        // comes before the subtraction, because an unsigned remainder below 7 would wrap to a huge
        // value. The smallest numbers vanish in six decimals, which the tolerance of the
        // comparison allows.
        const float magnitude = std::pow(10.0f, static_cast<float>(static_cast<int>(random() % 12) - 7));
        return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random) * magnitude;
    };
    for (int round = 0; round < 20; ++round) {
        std::string text =
            "OFFSET(" + std::to_string(static_cast<int>(random() % 2000) - 1000) + ");BPM(0,120);";
        for (int i = 0; i < 50; ++i) {
            std::string x, w, v;
            ChartWriter::AppendFloat(x, any_float());
            ChartWriter::AppendFloat(w, any_float());
            ChartWriter::AppendFloat(v, any_float());
            text += "SV(" + std::to_string(i * 10) + "," + v + ");";
            // Values of either sign go into these fields, since the chart is only read and
            // compared here, never built.
            text +=
                "TRACK(0,100,1,2,3,4," + x + "," + w + "," + v + "," + x + "){CATCH(5," + x + "," + w + ");}";
        }
        const auto chart = ReadText(text);
        // Nudge every float off its short decimal so the writer has to round.
        for (const auto& block : chart->groups[0]->track_blocks) {
            const float x = block->catches[0]->X();
            // The target 2x + 1 lies above x when x > -1 and below it when x < -1, so x moves by
            // one float step: 0.5 steps towards 2, and -3 towards -5. Only at exactly -1 does it
            // stay.
            block->catches[0]->SetX(std::nextafter(x, 2.0f * x + 1.0f));
        }
        ExpectSameCharts(*chart, *ReadText(ChartWriter::ToText(*chart)));
    }
}

// Random damage to the demo charts (a bounded number of edits, within a time budget) never hangs
// or crashes the reader or the build: each text reads and builds, or fails with a reported error.
TEST(BundledChartTest, MutationSmoke) {
    std::mt19937 random(3);
    const std::string alphabet = "();,{}[]\"\\ \n0123456789-+.eTAPHOKSLIDCRGUBV\xC3\xFF";
    // The budget is shared by all the charts, so on a slow machine the later ones get fewer
    // damaged texts, or none.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int tried = 0;
    for (const auto& path : DemoCharts()) {
        const std::string original = FileText(path);
        for (int i = 0; i < 400 && std::chrono::steady_clock::now() < deadline; ++i) {
            std::string text = original;
            const int edits = 1 + static_cast<int>(random() % 4);
            // Deletions can leave the text empty, and the remainder by its size would then divide
            // by zero.
            for (int e = 0; e < edits && !text.empty(); ++e) {
                const std::size_t at = random() % text.size();
                const char c = alphabet[random() % alphabet.size()];
                switch (random() % 4) {
                    case 0:
                        text[at] = c;
                        break;
                    case 1:
                        text.insert(at, 1, c);
                        break;
                    case 2:
                        // Removes one to eight characters; erase stops at the end of the text if
                        // fewer are left.
                        text.erase(at, 1 + random() % 8);
                        break;
                    default:
                        // Copies up to 39 characters from elsewhere in the text, which yields
                        // repeated or nested pieces of real statements. substr also stops at the
                        // end.
                        text.insert(at, text.substr(random() % text.size(), random() % 40));
                        break;
                }
            }
            ++tried;
            try {
                const auto chart = ReadText(text);
                BuildAll(*chart);
            } catch (const ChartReadException& error) {
                // A read error has to carry a line counted from 1. An exception of a type not
                // caught here escapes and fails the test.
                EXPECT_GE(error.Line(), 1);
            } catch (const Engine::Exception&) {
                // A chart that reads but cannot be played is refused at build.
            }
        }
    }
    // Guards against passing without any work, as when no demo chart is found.
    EXPECT_GT(tried, 0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Chart

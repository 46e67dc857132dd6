// Seeded mutations of the bundled charts, each read and, when it reads, built and played
// automatically from its lead-in to its end: a mutated chart may be refused, but only with a
// positioned error, and nothing it holds may take long, throw anything else or (in the sanitised
// build) reach undefined behaviour. The case being run is written to the artifact folder first, so a
// sanitizer abort leaves its input behind.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/chart/ChartReadException.h"
#include "gameplay/chart/ChartTime.h"
#include "gameplay/services/JudgementInputMode.h"
#include "support/ArtifactPath.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Testing {
namespace {

constexpr std::int64_t kDefaultCases = 3000;
constexpr std::uint64_t kDefaultSeed = 20261231;
// No case may take this long; a slower one is a hang.
constexpr auto kCaseLimit = std::chrono::seconds(2);
// Frames of the automatic play, spread evenly from the lead-in to the end of judging.
constexpr int kFrames = 48;

std::int64_t EnvironmentNumber(const char* name, std::int64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoll(text, nullptr, 10) : fallback;
}

std::vector<std::string> BundledCharts() {
    std::vector<std::string> texts;
    for (const char* dir : {LUMIVANE_BUNDLED_CHART_DIR, LUMIVANE_TEST_CHART_DIR}) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.path().extension() == ".chart") {
                std::ifstream file(entry.path(), std::ios::binary);
                texts.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
        }
    }
    return texts;
}

// Damage of the kinds a careless editor or a hostile file makes: stray and missing punctuation,
// extreme numbers, repeated or cut statements, bytes that are not UTF-8.
class ChartMutator {
  public:
    explicit ChartMutator(std::uint64_t seed) : random_(seed) {}

    std::string Mutate(std::string text) {
        const int count = 1 + static_cast<int>(Below(4));
        for (int i = 0; i < count && !text.empty(); ++i) {
            const std::size_t at = Below(text.size());
            // Most damage keeps the statements readable, so the play behind the reader is reached too.
            switch (Below(10)) {
                case 0:
                    text[at] = kBytes[Below(sizeof kBytes - 1)];
                    break;
                case 1:
                    text.insert(at, kTokens[Below(std::size(kTokens))]);
                    break;
                case 2:
                    text.erase(at, 1 + Below(16));
                    break;
                case 3:
                    text.insert(Below(text.size()), text.substr(at, 1 + Below(64)));
                    break;
                case 4:
                    text[at] = static_cast<char>(Below(256));
                    break;
                case 5:
                case 6:
                    InsertStatement(text, at);
                    break;
                default:
                    ReplaceNumber(text, at);
                    break;
            }
        }
        return text;
    }

  private:
    static constexpr char kBytes[] = "();,{}[]\"\\ -+.0123456789abeinosx\n\t";
    static constexpr const char* kTokens[] = {
        "(",
        ")",
        ",",
        ";",
        "{",
        "}",
        "[",
        "]",
        "\"",
        "-",
        "0",
        "2147483647",
        "-2147483648",
        "1073741823",
        "-1073741823",
        "536870911",
        "-536870911",
        "536870912",
        "999999999",
        "4294967296",
        "nan",
        "1e38",
        "340282346638528859811704183484516925440",
        "0.0000001",
        "TAP(0,0);",
        "TAP(536870911,3);",
        "HOOK(0,0),(536870911,3);",
        "GROUP(true,true);",
        "GROUP(false,true);",
        "GROUPEND;",
        "BPM(0,0);",
        "BPM(0,0.0001);",
        "BPM(0,-120);",
        "SV(0,-1);",
        "SV(0,0);",
        "SV(-536870911,340282346638528859811704183484516925440);",
        "BEAT(0,2147483647);",
        "OFFSET(-536870911);",
        "OFFSET(536870911);",
        "TRACK(0,536870911,255,255,255,255,0,0,0,1){CATCH(0,0,1);SLIDE(0,0,1)[(536870911,1,b,2,i)]};",
    };

    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(random_() % bound); }

    // Puts a whole statement after the statement end at or after `at`.
    void InsertStatement(std::string& text, std::size_t at) {
        const std::size_t end = text.find(';', at);
        text.insert(end == std::string::npos ? text.size() : end + 1, kTokens[Below(std::size(kTokens))]);
    }

    // Swaps the number at or after `at` for an extreme one.
    void ReplaceNumber(std::string& text, std::size_t at) {
        const std::size_t begin = text.find_first_of("0123456789", at);
        if (begin == std::string::npos) {
            return;
        }
        const std::size_t end = text.find_first_not_of("0123456789", begin);
        static constexpr const char* kNumbers[] = {"2147483647", "536870911",   "536870912",
                                                   "0",          "99999999999", "536870910"};
        text.replace(begin, end == std::string::npos ? std::string::npos : end - begin,
                     kNumbers[Below(std::size(kNumbers))]);
    }

    std::mt19937_64 random_;
};

struct Tally {
    std::int64_t refused_reading = 0;
    std::int64_t refused_building = 0;
    std::int64_t played = 0;
};

// Plays one chart automatically through the chart and judgement services; false when building it
// refuses it, which it may only do at the position of a statement.
bool Play(GameplayRig& rig, std::unique_ptr<Chart::Chart> chart) {
    const int offset_ms = chart->offset;
    try {
        rig.services.chart->Load(std::move(chart));
    } catch (const Chart::ChartReadException& error) {
        EXPECT_GE(error.Line(), 1) << error.Reason();
        EXPECT_GE(error.Column(), 1) << error.Reason();
        return false;
    }
    const int start_ms = Chart::ChartTime::LeadInStart(offset_ms, 2000);
    rig.services.audio->chart_time_ms = start_ms;
    rig.services.chart->Resync();
    const std::int64_t span = std::int64_t{ChartService::JudgingEnd(*rig.services.chart)} - start_ms;
    for (int frame = 0; frame <= kFrames; ++frame) {
        rig.Frame(static_cast<int>(start_ms + span * frame / kFrames));
    }
    return true;
}

// Thousands of seeded mutations end in a positioned refusal or a play, each within its time limit.
TEST(ChartFuzzTest, MutatedBundledChartsAreRefusedOrPlayed) {
    const std::vector<std::string> charts = BundledCharts();
    ASSERT_FALSE(charts.empty());
    const std::int64_t cases = EnvironmentNumber("LUMIVANE_CHART_FUZZ_CASES", kDefaultCases);
    const auto seed = static_cast<std::uint64_t>(EnvironmentNumber("LUMIVANE_CHART_FUZZ_SEED", kDefaultSeed));
    const std::filesystem::path current = Lumivane::Testing::ArtifactPath("current-case.chart");

    GameplayRig rig;
    rig.services.judgement->SetMode(Judgement::JudgementInputMode::Auto);
    ChartMutator mutator(seed);
    Tally tally;
    for (std::int64_t i = 0; i < cases; ++i) {
        const std::string text = mutator.Mutate(charts[static_cast<std::size_t>(i) % charts.size()]);
        std::ofstream(current, std::ios::binary | std::ios::trunc) << text;
        const auto began = std::chrono::steady_clock::now();
        try {
            std::unique_ptr<Chart::Chart> chart = GameplayRig::Read(text);
            (Play(rig, std::move(chart)) ? tally.played : tally.refused_building)++;
        } catch (const Chart::ChartReadException& error) {
            ASSERT_GE(error.Line(), 1) << "case " << i;
            ASSERT_GE(error.Column(), 1) << "case " << i;
            ++tally.refused_reading;
        } catch (const std::exception& error) {
            FAIL() << "case " << i << " of seed " << seed << " threw " << error.what() << "; its text is in "
                   << current;
        }
        ASSERT_LT(std::chrono::steady_clock::now() - began, kCaseLimit)
            << "case " << i << " of seed " << seed << " ran past its time limit; its text is in " << current;
    }
    std::printf("%lld cases of seed %llu: %lld refused reading, %lld refused building, %lld played\n",
                static_cast<long long>(cases), static_cast<unsigned long long>(seed),
                static_cast<long long>(tally.refused_reading), static_cast<long long>(tally.refused_building),
                static_cast<long long>(tally.played));
    EXPECT_GT(tally.played, 0);
    EXPECT_GT(tally.refused_reading, 0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Testing

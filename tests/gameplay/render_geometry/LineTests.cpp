#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/render/geometry/BarTimeline.h"
#include "gameplay/render/geometry/LineContrast.h"
#include "gameplay/render/geometry/SyncLineRuns.h"
#include "gameplay/runtime/GameplayConstants.h"

namespace Lumivane::Gameplay::Render {
namespace {

using Tempo = BarTimeline::Tempo;
using Meter = BarTimeline::Meter;

std::vector<int> Bars(std::vector<Tempo> tempos, std::vector<Meter> meters, int end) {
    std::vector<int> bars;
    BarTimeline::BarTimes(tempos, meters, end, bars);
    return bars;
}

// Bar tables: bars shorter than 100 ms are dropped, a meter change restarts the count at its event,
// and a tempo change keeps the phase of the bar in progress.
TEST(BarTimelineTest, BarTables) {
    struct Case {
        const char* name;
        std::vector<Tempo> tempos;
        std::vector<Meter> meters;
        int end;
        std::vector<int> bars;
    };
    const std::vector<Case> cases = {
        {"4/4 at 200 BPM", {{0, 200.0f}}, {}, 4000, {0, 1200, 2400, 3600}},
        {"4 beats at 2500 BPM last 96 ms", {{0, 2500.0f}}, {}, 1000, {}},
        {"1 beat at 601 BPM lasts 99.8 ms", {{0, 601.0f}}, {{0, 1}}, 1000, {}},
        {"meter change restarts the count", {{0, 120.0f}}, {{0, 4}, {3000, 3}}, 6000, {0, 2000, 3000, 4500}},
        {"tempo change keeps the phase",
         {{0, 120.0f}, {3000, 240.0f}},
         {{0, 4}},
         6000,
         {0, 2000, 3500, 4500, 5500}},
        {"events out of order", {{3000, 240.0f}, {0, 120.0f}}, {}, 4000, {0, 2000, 3500}},
        {"bars rounding alike appear once", {{0, 240.096f}}, {{0, 4}, {1000, 4}}, 1500, {0, 1000}},
        {"no tempo", {}, {{0, 4}}, 5000, {}},
        {"non-positive and infinite tempos ignored",
         {{0, -5.0f}, {0, std::numeric_limits<float>::infinity()}, {100, 120.0f}},
         {},
         2200,
         {100, 2100}},
        {"end before the first event", {{500, 120.0f}}, {}, 500, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Bars(c.tempos, c.meters, c.end), c.bars) << c.name;
    }
}

// The grey of a track line is the better-contrasting grey, toned down to a ratio of 2 when it would
// stand out more.
TEST(LineContrastTest, GreyMeetsContrastTwo) {
    using Runtime::GameplayConstants;
    const auto ratio = [](Engine::Color track, Engine::Color base, float grey) {
        const float t = track.a;
        const Engine::Color e{base.r + (track.r - base.r) * t, base.g + (track.g - base.g) * t,
                              base.b + (track.b - base.b) * t, 1.0f};
        const auto over = [&](float c) { return grey * 0.4f + c * 0.6f; };
        const float lb = LineContrast::Luminance(e);
        const float ll = LineContrast::Luminance({over(e.r), over(e.g), over(e.b), 1.0f});
        return (std::max(lb, ll) + 0.05f) / (std::min(lb, ll) + 0.05f);
    };
    struct Case {
        Engine::Color track;
        bool lighter;
    };
    for (const Case& c : {Case{{0.0f, 0.0f, 0.0f, 1.0f}, true}, Case{{0.2f, 0.3f, 0.8f, 0.5f}, true},
                          Case{{1.0f, 1.0f, 1.0f, 1.0f}, false}, Case{{1.0f, 0.9f, 0.2f, 1.0f}, false}}) {
        const float grey = LineContrast::Grey(c.track, GameplayConstants::BeatLineBaseColor, 0.4f);
        EXPECT_NEAR(ratio(c.track, GameplayConstants::BeatLineBaseColor, grey), 2.0f, 0.01f);
        EXPECT_EQ(grey > 0.5f, c.lighter);
    }
    // A mid grey track: at line alpha 0.4 neither grey reaches ratio 2, so the better one is kept.
    const Engine::Color mid{0.45f, 0.45f, 0.45f, 1.0f};
    const float grey = LineContrast::Grey(mid, GameplayConstants::BeatLineBaseColor, 0.4f);
    EXPECT_TRUE(grey == LineContrast::kLightGrey || grey == LineContrast::kDarkGrey);
    EXPECT_LT(ratio(mid, GameplayConstants::BeatLineBaseColor, grey), 2.0f);
}

// Sync lines join notes within 2 ms of the first of their run, and only runs with a track note.
TEST(SyncLineRunsTest, Runs) {
    Notes::Track track;
    Notes::LaneTapNote taps[4];
    Notes::LaneTapNote catches[2];
    SyncLineRuns runs;
    const auto lane = [](Notes::VisualObject& o, int t) {
        return SyncLineRuns::Member{&o, t, nullptr, true};
    };
    const auto on_track = [&](Notes::VisualObject& o, int t) {
        return SyncLineRuns::Member{&o, t, &track, false};
    };

    runs.Build({lane(taps[0], 1000), lane(taps[1], 1000), lane(taps[2], 1000)});
    EXPECT_TRUE(runs.Runs().empty());

    runs.Build({on_track(catches[0], 1002), lane(taps[0], 1000)});
    ASSERT_EQ(runs.Runs().size(), 1u);
    EXPECT_EQ(runs.RunMembers(runs.Runs()[0]).front().object, &taps[0]);

    runs.Build({lane(taps[0], 1000), on_track(catches[0], 1003)});
    EXPECT_TRUE(runs.Runs().empty());

    // Two runs, cut where a note is more than 2 ms after its run's first.
    runs.Build({lane(taps[0], 1000), on_track(catches[0], 1001), lane(taps[1], 1002), lane(taps[2], 1003),
                on_track(catches[1], 1004)});
    ASSERT_EQ(runs.Runs().size(), 2u);
    EXPECT_EQ(runs.RunMembers(runs.Runs()[0]).size(), 3u);
    EXPECT_EQ(runs.RunMembers(runs.Runs()[1]).size(), 2u);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ChartTestSupport.h"
#include "RecordingServices.h"
#include "gameplay/chart/ChartReadException.h"
#include "gameplay/chart/GroupRuntime.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Chart {
namespace {

using Testing::ReadText;
using Testing::RecordingPresenter;
using Testing::RecordingQueue;

// A chart and the runtime of its first group (or the group given).
struct Built {
    explicit Built(const std::string& text, int group = 0) : chart(ReadText(text)), runtime(group) {
        runtime.Build(*chart->groups[static_cast<std::size_t>(group)]);
    }
    std::unique_ptr<Chart> chart;
    GroupRuntime runtime;
};

// Scroll position follows the speed events: factor 1 from 0 without any, a start at 0 inserted before
// a later first event, an earlier first event extended backwards, stops and reversals kept.
TEST(GroupRuntimeTest, SpeedMapPositions) {
    struct Case {
        const char* events;
        std::vector<std::pair<int, double>> positions;
        float speed_at_0;
    };
    const std::vector<Case> cases = {
        {"", {{-500, -500}, {0, 0}, {1234, 1234}}, 1.0f},
        {"SV(3000,0.5);SV(1000,2);", {{1000, 1000}, {3000, 5000}, {4000, 5500}, {-100, -100}}, 1.0f},
        {"SV(-500,2);", {{-1000, -1000}, {-500, 0}, {0, 1000}}, 2.0f},
        {"SV(0,1);SV(1000,0);SV(2000,-1);", {{1500, 1000}, {2000, 1000}, {2500, 500}}, 1.0f},
        // A play's time past the last chart time, far from the earliest event: no int overflows.
        {"SV(-536870911,1);", {{536875911, 1073746822.0}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        Built built(std::string("OFFSET(0);BPM(0,120);") + c.events);
        for (const auto& [time, position] : c.positions) {
            EXPECT_DOUBLE_EQ(built.runtime.PositionAt(time), position) << time;
        }
        EXPECT_FLOAT_EQ(built.runtime.SpeedAt(0), c.speed_at_0);
    }
    Built built("OFFSET(0);BPM(0,120);SV(3000,0.5);SV(1000,2);");
    ASSERT_EQ(built.runtime.SpeedMap().size(), 3u);
    EXPECT_DOUBLE_EQ(built.runtime.SpeedMap()[2]->StartPosition(), 5000.0);
    // The positions live in the chart's own events, so a second build finds the same.
    EXPECT_DOUBLE_EQ(built.chart->groups[0]->speed_events[0]->StartPosition(), 5000.0);
}

constexpr const char* kAllKinds =
    "OFFSET(0);BPM(0,120);TAP(1000,0);TAP(1100,3);"
    "TRACK(0,4000,255,255,255,255,0,0,0,4){TAP(1200,0,1);CATCH(1300,0,1);"
    "SLIDE(2000,0,1)[(2500,0.5,b,1,s),(3000,0,s,1,s)];SLIDE(3500,0,1);}"
    "TRACK(0,100,255,255,255,255,0,0,0,4);"
    "HOOK(1000,0),(1500,0),(2000,1);";

// Every tap, catch, hook segment and slide segment counts once, each slide chain once more for its
// first node; a group that is not judged counts nothing.
TEST(GroupRuntimeTest, JudgementTotal) {
    Built built(kAllKinds);
    EXPECT_EQ(built.runtime.JudgementTotal(), 2 + 1 + 1 + 2 + 2 + 1);
    EXPECT_TRUE(built.runtime.Tracks()[0]->HasNotes());
    EXPECT_FALSE(built.runtime.Tracks()[1]->HasNotes());
    EXPECT_EQ(built.runtime.Tracks()[1]->OrderIndex(), 1);
    Built unjudged(std::string(kAllKinds) + "GROUP(true,false);TAP(0,1);GROUPEND;", 1);
    EXPECT_EQ(unjudged.runtime.JudgementTotal(), 0);
}

// Restart settles what lies before t as judged and counts it; what follows waits.
TEST(GroupRuntimeTest, RestartCountsWhatLiesBefore) {
    Built built(kAllKinds);
    EXPECT_EQ(built.runtime.RestartAt(0), 0);
    // Before 2600: both lane taps, the track tap, the catch, both hook endings, the slide's first node
    // and its first segment's end node.
    EXPECT_EQ(built.runtime.RestartAt(2600), 2 + 1 + 1 + 2 + 2);
    EXPECT_EQ(built.runtime.RestartAt(1000000), built.runtime.JudgementTotal());
    Built unjudged(std::string(kAllKinds) + "GROUP(true,false);TAP(0,1);GROUPEND;", 1);
    EXPECT_EQ(unjudged.runtime.RestartAt(1000000), 0);
}

// Notes register with the queue once inside their window; a frame that skips a tap's whole window
// still hands it over late, while a restart past it settles it instead.
TEST(GroupRuntimeTest, JudgingWindows) {
    Built built("OFFSET(0);BPM(0,120);TAP(1000,2);TAP(5000,1);HOOK(1000,0),(2000,0);");
    built.runtime.RestartAt(0);
    RecordingQueue queue;
    built.runtime.JudgeAt(599, &queue);
    EXPECT_TRUE(queue.lane_taps.empty());
    EXPECT_TRUE(queue.hooks.empty());
    built.runtime.JudgeAt(800, &queue);
    ASSERT_EQ(queue.lane_taps.size(), 1u);
    EXPECT_EQ(queue.lane_taps[0].deadline, 1150);
    EXPECT_EQ(queue.lane_taps[0].lane, 2);
    ASSERT_EQ(queue.hooks.size(), 1u);
    EXPECT_EQ(queue.hooks[0].window_start, 800);
    EXPECT_EQ(queue.hooks[0].window_end, 2400);
    built.runtime.JudgeAt(900, &queue);
    EXPECT_EQ(queue.lane_taps.size(), 1u);

    // A hitch from 4000 to 6000 jumps over the whole window of the tap at 5000.
    built.runtime.JudgeAt(4000, &queue);
    built.runtime.JudgeAt(6000, &queue);
    ASSERT_EQ(queue.lane_taps.size(), 2u);
    EXPECT_EQ(queue.lane_taps[1].time, 5000);

    RecordingQueue after_seek;
    built.runtime.RestartAt(5001);
    built.runtime.JudgeAt(5001, &after_seek);
    built.runtime.JudgeAt(6000, &after_seek);
    EXPECT_TRUE(after_seek.lane_taps.empty());
    EXPECT_EQ(built.runtime.LaneTaps()[1]->Grade(), Judgement::JudgeTypes::Precise);
}

// Groups that are not judged register nothing; without a queue nothing is handed over either.
TEST(GroupRuntimeTest, UnjudgedGroupsRegisterNothing) {
    Built built("OFFSET(0);BPM(0,120);GROUP(true,false);TAP(1000,2);HOOK(1000,0),(2000,0);GROUPEND;", 1);
    built.runtime.RestartAt(0);
    RecordingQueue queue;
    built.runtime.JudgeAt(1000, &queue);
    EXPECT_TRUE(queue.lane_taps.empty());
    EXPECT_TRUE(queue.hooks.empty());
    Built judged("OFFSET(0);BPM(0,120);TAP(1000,2);");
    judged.runtime.RestartAt(0);
    judged.runtime.JudgeAt(1000, nullptr);
    EXPECT_FALSE(judged.runtime.LaneTaps()[0]->IsQueued());
}

// Lanes off the four lanes are refused when the group is built, at the note's statement and naming
// the lane as written (263 keeps 7 as its low eight bits).
TEST(GroupRuntimeTest, LanesOutsideTheFourAreRefused) {
    const std::vector<std::tuple<const char*, int, int, const char*>> cases = {
        {"OFFSET(0);BPM(0,120);\nTAP(880,7);", 2, 1, "The lane tap at 880 ms in group 0 is on lane 7;"},
        {"OFFSET(0);BPM(0,120);\n  TAP(880,263);", 2, 3, "is on lane 263;"},
        {"OFFSET(0);BPM(0,120);HOOK(0,1),(100,4);", 1, 22, "The hook at 0 ms in group 0 is on lane 4;"},
    };
    for (const auto& [text, line, column, reason] : cases) {
        SCOPED_TRACE(text);
        const auto chart = ReadText(text);
        for (const bool whole_chart : {false, true}) {
            try {
                if (whole_chart) {
                    GroupRuntime::RequirePlayable(*chart);
                } else {
                    GroupRuntime(0).Build(*chart->groups[0]);
                }
                ADD_FAILURE() << "built";
            } catch (const ChartReadException& error) {
                EXPECT_EQ(error.Line(), line);
                EXPECT_EQ(error.Column(), column);
                EXPECT_NE(error.Reason().find(reason), std::string::npos) << error.Reason();
                EXPECT_NE(error.Reason().find("lanes run from 0 to 3"), std::string::npos) << error.Reason();
                try {
                    std::rethrow_if_nested(error);
                } catch (const Engine::ArgumentOutOfRangeException& nested) {
                    EXPECT_EQ(nested.ParamName(), "lane");
                }
            }
        }
    }
}

// The display pass draws only displayed groups; tracks are updated while near the judgement line in
// position or starting within 500 ms, and once more after they stop being shown.
TEST(GroupRuntimeTest, DisplayPass) {
    Runtime::LaneGeometry::SetNoteSpeed(1.0f);  // one world unit per 40 ms of scroll
    Built built(
        "OFFSET(0);BPM(0,120);TAP(0,1);"
        "TRACK(0,1000,255,255,255,255,0,0,0,4);"       // near from the start
        "TRACK(9000,9100,255,255,255,255,0,0,0,4);");  // near once 4000 ms ahead
    const auto& tracks = built.runtime.Tracks();
    RecordingPresenter presenter;
    built.runtime.DisplayAt(500, nullptr);
    built.runtime.DisplayAt(500, &presenter);
    EXPECT_EQ(presenter.lane_taps, 1);
    EXPECT_EQ(presenter.tracks, (std::vector<Notes::Track*>{tracks[0]}));
    EXPECT_EQ(built.runtime.TrackCollection().Shown(), (std::vector<Notes::Track*>{tracks[0]}));

    // At 1100 the first track has ended: still near, so updated, and it gives its view back.
    presenter.tracks.clear();
    built.runtime.DisplayAt(1100, &presenter);
    EXPECT_EQ(presenter.tracks, (std::vector<Notes::Track*>{tracks[0]}));
    EXPECT_TRUE(built.runtime.TrackCollection().Shown().empty());

    // Far behind now, and no longer shown: not updated.
    presenter.tracks.clear();
    built.runtime.DisplayAt(5001, &presenter);
    EXPECT_EQ(presenter.tracks, (std::vector<Notes::Track*>{tracks[1]}));

    // At a hundredfold speed a track 400 ms away is 1000 world units ahead, yet it starts within
    // 500 ms and is updated; 600 ms away it is not.
    Built fast("OFFSET(0);BPM(0,120);SV(0,100);TRACK(20000,21000,255,255,255,255,0,0,0,4);");
    RecordingPresenter fast_presenter;
    fast.runtime.DisplayAt(19400, &fast_presenter);
    EXPECT_TRUE(fast_presenter.tracks.empty());
    fast.runtime.DisplayAt(19600, &fast_presenter);
    EXPECT_EQ(fast_presenter.tracks.size(), 1u);

    Built hidden("OFFSET(0);BPM(0,120);GROUP(false,true);TAP(0,1);GROUPEND;", 1);
    RecordingPresenter unused;
    hidden.runtime.DisplayAt(0, &unused);
    EXPECT_EQ(unused.lane_taps, 0);
}

// Clearing gives every view back and empties the collections.
TEST(GroupRuntimeTest, ClearReleasesViews) {
    Built built(kAllKinds);
    RecordingPresenter presenter;
    built.runtime.DisplayAt(500, &presenter);
    ASSERT_FALSE(built.runtime.TrackCollection().Shown().empty());
    built.runtime.Clear();
    // The second track ended at 100, so only the first held a view.
    EXPECT_EQ(presenter.released,
              (std::vector<Notes::VisualObject*>{built.chart->groups[0]->track_blocks[0]->track.get()}));
    EXPECT_TRUE(built.runtime.LaneTaps().empty());
    EXPECT_TRUE(built.runtime.Tracks().empty());
    EXPECT_TRUE(built.runtime.TrackCollection().Shown().empty());
}

}  // namespace
}  // namespace Lumivane::Gameplay::Chart

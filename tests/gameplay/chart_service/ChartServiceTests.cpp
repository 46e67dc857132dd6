// Loading, building, unloading and restarting the chart through the chart service.

#include <gtest/gtest.h>

#include "engine/base/Exceptions.h"
#include "gameplay/chart/ChartReadException.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Testing {
namespace {

constexpr const char* kChart = "OFFSET(0);\nBPM(0,120);\nTAP(1000,0);\nTAP(2000,1);\nTAP(3000,2);\n";

class ChartServiceTest : public ::testing::Test {
  protected:
    ChartService& Service() { return *rig_.services.chart; }

    GameplayRig rig_;
    int loaded_ = 0;
    int cleared_ = 0;
};

// Unload with nothing loaded raises no event; after a load it raises one, and the runtimes go.
TEST_F(ChartServiceTest, UnloadRaisesClearedOnlyAfterALoad) {
    Service().AddChartLoaded([this](Chart::Chart&) { ++loaded_; });
    Service().AddChartCleared([this] { ++cleared_; });
    Service().Unload();
    EXPECT_EQ(cleared_, 0);
    rig_.Load(kChart);
    EXPECT_EQ(loaded_, 1);
    EXPECT_TRUE(Service().IsLoaded());
    EXPECT_EQ(Service().Groups().size(), 1u);
    Service().Unload();
    Service().Unload();
    EXPECT_EQ(cleared_, 1);
    EXPECT_FALSE(Service().IsLoaded());
    EXPECT_EQ(Service().Chart(), nullptr);
    EXPECT_TRUE(Service().Groups().empty());
}

// A null chart and a chart whose first group has no BPM event are refused; the latter leaves the
// service unloaded with its chart held, and nothing queued from the chart it replaced.
TEST_F(ChartServiceTest, UnplayableChartsAreRefused) {
    EXPECT_THROW(Service().Load(nullptr), Engine::ArgumentNullException);
    rig_.Load(kChart);
    rig_.Frame(900);
    ASSERT_EQ(rig_.services.judgement->LaneTaps().Count(), 1u);
    try {
        rig_.Load("\nOFFSET(0);\nTAP(1000,0);\n");
        ADD_FAILURE() << "loaded";
    } catch (const Chart::ChartReadException& error) {
        // At the OFFSET that made the group without a BPM event, the kind nested.
        EXPECT_EQ(error.Line(), 2);
        EXPECT_EQ(error.Column(), 1);
        EXPECT_THROW(std::rethrow_if_nested(error), Engine::InvalidDataException);
    }
    EXPECT_FALSE(Service().IsLoaded());
    EXPECT_NE(Service().Chart(), nullptr);
    EXPECT_EQ(rig_.services.judgement->LaneTaps().Count(), 0u);
    rig_.Frame(1000);
    EXPECT_TRUE(rig_.services.score->Records().empty());
}

// A negative index gives group 0; one past the end throws.
TEST_F(ChartServiceTest, GroupLookupClampsBelowAndThrowsAbove) {
    rig_.Load(kChart);
    EXPECT_EQ(&Service().Group(-5), Service().Groups()[0].get());
    EXPECT_THROW(Service().Group(1), Engine::IndexOutOfRangeException);
}

// A restart counts the notes before its time into combo and score; a group that is not judged adds
// nothing.
TEST_F(ChartServiceTest, RestartCountsPassedNotes) {
    rig_.Load(kChart);
    Service().RestartAt(2500);
    EXPECT_EQ(rig_.services.combo->Combo(), 2);
    EXPECT_EQ(rig_.services.score->Precise(), 2);
    EXPECT_EQ(rig_.services.score->Total(), 3);

    rig_.Load("OFFSET(0);\nBPM(0,120);\nGROUP(true,false);\nTAP(1000,0);\nGROUPEND;\n");
    Service().RestartAt(2500);
    EXPECT_EQ(rig_.services.combo->Combo(), 0);
    EXPECT_EQ(rig_.services.score->Total(), 0);
    EXPECT_EQ(rig_.services.score->Score(), 0);
}

// Loading restarts the play at the song's chart time.
TEST_F(ChartServiceTest, LoadRestartsAtTheSongTime) {
    rig_.Load(kChart);
    EXPECT_EQ(rig_.services.audio->ChartTime(), 0);
    rig_.services.audio->chart_time_ms = 1500;
    Service().Resync();
    EXPECT_EQ(rig_.services.combo->MaxCombo(), 1);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Testing

// Score, accuracy and health from recorded judgements, and the restart of the counts.

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/score/AccuracyWeights.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Testing {
namespace {

using Judgement::JudgeTypes;
using Score::AccuracyWeights;
using Score::JudgementNoteType;

class ScoreServiceTest : public ::testing::Test {
  protected:
    Score::ScoreService& Service() { return *rig_.services.score; }
    void Record(JudgeTypes grade, int offset_ms = 0, JudgementNoteType kind = JudgementNoteType::Tap) {
        Service().RecordJudgement(grade, 1000, offset_ms, kind);
    }

    GameplayRig rig_;
};

// One of each grade in a chart of 4: 1.75 of 4 gives 437,500, and the tap weights make the accuracy.
TEST_F(ScoreServiceTest, OneOfEachGradeScores437500) {
    Service().SetTotal(4);
    Record(JudgeTypes::Precise, 0);
    Record(JudgeTypes::Erratic, 60);
    Record(JudgeTypes::Astray, 110);
    Record(JudgeTypes::Error, 151);
    EXPECT_EQ(Service().Score(), 437500);
    const double p60 = 15.0 / 80.0;
    const double p110 = 65.0 / 80.0;
    const double expected =
        (1.0 + (1.0 - p60 * p60 * (3.0 - 2.0 * p60)) + (1.0 - p110 * p110 * (3.0 - 2.0 * p110))) / 4.0;
    EXPECT_FLOAT_EQ(Service().Accuracy(), static_cast<float>(expected));
    EXPECT_EQ(Service().Judged(), 4);
    EXPECT_EQ(Service().Records().size(), 4u);
}

// The score is rounded to the nearest integer, halves to the even one.
TEST_F(ScoreServiceTest, ScoreRoundsHalfToEven) {
    struct Case {
        int total;
        JudgeTypes grade;
        int score;
    };
    const Case cases[] = {
        {3, JudgeTypes::Erratic, 166667},  // 166,666.67 goes up
        {3, JudgeTypes::Precise, 333333},  // 333,333.33 goes down
        {64, JudgeTypes::Erratic, 7812},   // 7,812.5 goes to the even neighbour
        {320, JudgeTypes::Erratic, 1562},  // 1,562.5 likewise
        {0, JudgeTypes::Precise, 0},       // no total, no score
    };
    for (const Case& c : cases) {
        Service().SetTotal(c.total);
        Service().SetPrecise(0);
        Service().SetErratic(0);
        Record(c.grade);
        EXPECT_EQ(Service().Score(), c.score) << "total " << c.total;
    }
}

// Health falls to 0 and stays there through later Precise hits; UnJudged is not recorded at all.
TEST_F(ScoreServiceTest, HealthFreezesAtZero) {
    Service().SetTotal(20);
    Service().SetHealth(0.05f);
    Record(JudgeTypes::Error);
    EXPECT_EQ(Service().Health(), 0.0f);
    for (int i = 0; i < 10; ++i) {
        Record(JudgeTypes::Precise);
    }
    EXPECT_EQ(Service().Health(), 0.0f);
    Record(JudgeTypes::UnJudged);
    EXPECT_EQ(Service().Judged(), 11);
    EXPECT_EQ(Service().Records().size(), 11u);
}

// From full health ten Precise keep it at 1 without a single health event; an Error then costs 0.08.
TEST_F(ScoreServiceTest, TenPreciseAtFullHealthRaiseNoEvent) {
    Service().SetTotal(11);
    std::vector<float> events;
    Service().AddHealthChanged([&](float health) { events.push_back(health); });
    for (int i = 0; i < 10; ++i) {
        Record(JudgeTypes::Precise);
    }
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Service().Health(), 1.0f);
    Record(JudgeTypes::Error);
    EXPECT_EQ(events, (std::vector<float>{0.92f}));
}

// A restart counts the notes passed before it as Precise, clamped to the chart's total.
TEST_F(ScoreServiceTest, ResetClampsTheStartCountToTheTotal) {
    rig_.Load("OFFSET(0);\nBPM(0,120);\nTAP(1000,0);\nTAP(2000,1);\n");
    Record(JudgeTypes::Error);
    Service().Reset(5);
    EXPECT_EQ(Service().Total(), 2);
    EXPECT_EQ(Service().Precise(), 2);
    EXPECT_EQ(Service().Error(), 0);
    EXPECT_EQ(Service().Score(), 1000000);
    EXPECT_EQ(Service().Accuracy(), 1.0f);
    EXPECT_EQ(Service().Health(), 1.0f);
    EXPECT_TRUE(Service().Records().empty());
}

// Only taps lose accuracy with their offset; every other hit adds a full 1, every miss 0.
TEST(AccuracyWeightsTest, OffsetOnlyWeighsTaps) {
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::Precise, 45, JudgementNoteType::Tap), 1.0);
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::Erratic, -85, JudgementNoteType::Tap), 0.5);
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::Astray, 125, JudgementNoteType::Tap), 0.0);
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::Astray, 120, JudgementNoteType::Catch), 1.0);
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::Precise, 300, JudgementNoteType::Hook), 1.0);
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::Precise, 300, JudgementNoteType::Slide), 1.0);
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::Error, 0, JudgementNoteType::Slide), 0.0);
    EXPECT_EQ(AccuracyWeights::Weight(JudgeTypes::UnJudged, 0, JudgementNoteType::Tap), 0.0);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Testing

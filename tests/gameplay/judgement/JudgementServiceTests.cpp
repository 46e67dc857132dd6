// The judgement service's tick: expiry of unhit notes in touch mode, the automatic player, the
// order in which a judged note reports, pauses and mode switches.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Testing {
namespace {

using Judgement::JudgementInputMode;
using Judgement::JudgeTypes;
using Score::JudgementNoteType;
using Score::JudgementRecord;

constexpr const char* kLaneTap = "OFFSET(0);\nBPM(0,120);\nTAP(1000,0);\n";
constexpr const char* kTrackNotes =
    "OFFSET(0);\nBPM(0,120);\nTRACK(0,5000,255,255,255,255,0,1.5,0,4){\n  TAP(1000,0,0.5);\n  "
    "CATCH(2000,0,0.4);\n};\n";
constexpr const char* kTwoTaps = "OFFSET(0);\nBPM(0,120);\nTAP(1000,0);\nTAP(3000,1);\n";

class JudgementServiceTest : public ::testing::Test {
  protected:
    // Loads the chart in the given mode and notes combo, score and health changes in the journal.
    void Start(const char* chart, JudgementInputMode mode) {
        rig_.services.judgement->SetMode(mode);
        rig_.Load(chart);
        rig_.services.combo->AddComboChanged([this](int combo) { Note("combo " + std::to_string(combo)); });
        rig_.services.score->AddScoreChanged([this](int score) { Note("score " + std::to_string(score)); });
        rig_.services.score->AddHealthChanged([this](float) { Note("health"); });
        rig_.journal.clear();
    }
    void Frames(std::initializer_list<int> times) {
        for (int time_ms : times) {
            rig_.Frame(time_ms);
        }
    }
    const std::vector<JudgementRecord>& Records() const { return rig_.services.score->Records(); }
    void Note(std::string entry) { rig_.journal.push_back(std::move(entry)); }

    GameplayRig rig_;
};

// An untouched lane tap at 1000 expires as Error with delta 151 at 1151, not at its deadline 1150.
TEST_F(JudgementServiceTest, UntouchedLaneTapExpiresPastItsDeadline) {
    Start(kLaneTap, JudgementInputMode::Touch);
    Frames({0, 900, 1150});
    EXPECT_TRUE(Records().empty());
    Frames({1151});
    EXPECT_EQ(Records(),
              (std::vector<JudgementRecord>{{1000, 151, JudgeTypes::Error, JudgementNoteType::Tap}}));
}

// An untouched catch at 2000 expires as Error with delta 126 at 2126; the track tap before it at
// 1151.
TEST_F(JudgementServiceTest, UntouchedCatchExpiresAfter125) {
    Start(kTrackNotes, JudgementInputMode::Touch);
    Frames({0, 900, 1151, 1900, 2125});
    ASSERT_EQ(Records().size(), 1u);
    Frames({2126});
    EXPECT_EQ(Records(),
              (std::vector<JudgementRecord>{{1000, 151, JudgeTypes::Error, JudgementNoteType::Tap},
                                            {2000, 126, JudgeTypes::Error, JudgementNoteType::Catch}}));
}

// The automatic player judges a tap at the first tick at or after its time, with delta 0.
TEST_F(JudgementServiceTest, AutomaticTapIsPreciseAtItsTime) {
    Start(kLaneTap, JudgementInputMode::Auto);
    Frames({0, 999});
    EXPECT_TRUE(Records().empty());
    Frames({1010});
    EXPECT_EQ(Records(),
              (std::vector<JudgementRecord>{{1000, 0, JudgeTypes::Precise, JudgementNoteType::Tap}}));
}

// A hit reports combo, score, judgement text, burst and hit sound, then releases the view.
TEST_F(JudgementServiceTest, HitsReportInTheFixedOrder) {
    Start(kTrackNotes, JudgementInputMode::Auto);
    Frames({0, 900, 1000});
    EXPECT_EQ(rig_.journal, (std::vector<std::string>{"combo 1", "score 500000", "JudgeText Precise",
                                                      "TapBurst Precise", "PlayTap 1000", "release"}));
    rig_.journal.clear();
    Frames({2000});
    EXPECT_EQ(rig_.journal, (std::vector<std::string>{"combo 2", "score 1000000", "JudgeText Precise",
                                                      "CatchBurst Precise", "PlayCatch 2000", "release"}));
}

// A miss leaves the combo at 0 and the score at 0, so only its health change shows the score report;
// the judgement text follows, no burst or sound, then the view is released.
TEST_F(JudgementServiceTest, MissReportsScoreAndTextThenReleases) {
    Start(kLaneTap, JudgementInputMode::Touch);
    Frames({900});
    rig_.journal.clear();
    Frames({1151});
    EXPECT_EQ(rig_.journal, (std::vector<std::string>{"health", "JudgeText Error", "release"}));
}

// While the song stands the tick judges nothing and the entry waits.
TEST_F(JudgementServiceTest, PausedTickJudgesNothing) {
    Start(kLaneTap, JudgementInputMode::Auto);
    Frames({900});
    rig_.services.audio->Pause();
    Frames({1010, 1200});
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(rig_.services.judgement->LaneTaps().Count(), 1u);
    rig_.services.audio->Resume();
    Frames({1210});
    EXPECT_EQ(Records().size(), 1u);
}

// Setting the current mode again keeps the queues; switching modes with a chart loaded restarts
// the play at the song's time: what lies before it counts as Precise, combo included.
TEST_F(JudgementServiceTest, ModeSwitchResyncsTheChart) {
    Start(kTwoTaps, JudgementInputMode::Auto);
    Frames({900});
    rig_.services.judgement->SetMode(JudgementInputMode::Auto);
    EXPECT_EQ(rig_.services.judgement->LaneTaps().Count(), 1u);

    rig_.services.audio->chart_time_ms = 2000;
    rig_.services.judgement->SetMode(JudgementInputMode::Touch);
    EXPECT_EQ(rig_.services.judgement->Mode(), JudgementInputMode::Touch);
    EXPECT_EQ(rig_.services.judgement->LaneTaps().Count(), 0u);
    EXPECT_EQ(rig_.services.combo->Combo(), 1);
    EXPECT_EQ(rig_.services.combo->MaxCombo(), 1);
    EXPECT_EQ(rig_.services.score->Precise(), 1);
    EXPECT_EQ(rig_.services.score->Score(), 500000);
    // The second tap is now judged by touch: untouched, it expires.
    Frames({2900, 3151});
    EXPECT_EQ(Records(),
              (std::vector<JudgementRecord>{{3000, 151, JudgeTypes::Error, JudgementNoteType::Tap}}));
    EXPECT_EQ(rig_.services.combo->Combo(), 0);
}

// The automatic player lands hook heads, holds bodies and slides, and judges every hook ending and
// slide node Precise at the first tick at or after its time. An ending reports combo, score, text,
// then its burst or flick and sound; a slide node its hit and sound first.
TEST_F(JudgementServiceTest, AutomaticHooksAndSlidesArePrecise) {
    Start(
        "OFFSET(0);\nBPM(0,120);\nHOOK(1000,1),(1500,1),(2000,3);\n"
        "TRACK(0,5000,255,255,255,255,0,1.5,0,4){\n  SLIDE(3000,0,0.5)[(3500,0.2,s,0.5,s)];\n};\n",
        JudgementInputMode::Auto);
    Frames({0, 800, 1000, 1250});
    EXPECT_TRUE(Records().empty());
    rig_.journal.clear();
    Frames({1510});
    EXPECT_EQ(rig_.journal, (std::vector<std::string>{"combo 1", "score 250000", "JudgeText Precise",
                                                      "Burst Precise", "PlayTap 1500"}));
    rig_.journal.clear();
    Frames({2000});
    EXPECT_EQ(rig_.journal, (std::vector<std::string>{"combo 2", "score 500000", "JudgeText Precise",
                                                      "HookFlick Precise", "PlayFlick 2000"}));
    rig_.journal.clear();
    Frames({2900, 3000});
    EXPECT_EQ(rig_.journal, (std::vector<std::string>{"SlideHit", "PlayCatch 3000", "combo 3", "score 750000",
                                                      "JudgeText Precise"}));
    Frames({3200, 3520});
    EXPECT_EQ(Records(),
              (std::vector<JudgementRecord>{{1500, 10, JudgeTypes::Precise, JudgementNoteType::Hook},
                                            {2000, 0, JudgeTypes::Precise, JudgementNoteType::Hook},
                                            {3000, 0, JudgeTypes::Precise, JudgementNoteType::Slide},
                                            {3500, 20, JudgeTypes::Precise, JudgementNoteType::Slide}}));
    EXPECT_EQ(rig_.services.score->Score(), 1000000);
}

// However long the frames, the automatic player lands every segment of a hook chain and judges its
// ending Precise, and lands every slide head and node: a frame may fall past a head's 125 ms, past a
// flick's last 400 ms, or past the whole window of a short segment.
class AutomaticLongNoteFrameLengthTest : public JudgementServiceTest,
                                         public ::testing::WithParamInterface<int> {};

TEST_P(AutomaticLongNoteFrameLengthTest, EveryHookAndSlideIsPrecise) {
    Start(
        "OFFSET(0);\nBPM(0,120);\nHOOK(1150,1),(1350,1),(1550,2);\nHOOK(2300,2),(2900,0);\n"
        "TRACK(3000,6000,124,215,243,255,0,1.5,0,3){\n  "
        "SLIDE(3350,0,0.5)[(3550,0.4,b,0.5,s),(3750,0,o,0.5,b)];\n};\n",
        JudgementInputMode::Auto);
    for (int time_ms = 0; time_ms <= 7000; time_ms += GetParam()) {
        rig_.Frame(time_ms);
    }
    ASSERT_EQ(Records().size(), 6u);
    for (const JudgementRecord& record : Records()) {
        EXPECT_EQ(record.grade, JudgeTypes::Precise) << "note at " << record.note_time_ms;
        EXPECT_GE(record.offset_ms, 0) << "note at " << record.note_time_ms;
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, AutomaticLongNoteFrameLengthTest, ::testing::Values(17, 100, 250, 400, 1000));

}  // namespace
}  // namespace Lumivane::Gameplay::Testing

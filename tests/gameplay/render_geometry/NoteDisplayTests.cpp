#include <gtest/gtest.h>

#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/render/geometry/NoteDisplay.h"

namespace Lumivane::Gameplay::Render {
namespace {

// Tracks with notes are cut at -0.5 and pulled to the judge line while they run; tracks without
// notes are cut at -15 and never pulled.
TEST(NoteDisplayTest, TrackNearFarAndCut) {
    struct Case {
        const char* name;
        float start_depth, end_depth;
        bool has_notes;
        int t;
        bool shown;
        float near, far, draw_near, draw_length;
    };
    const Case cases[] = {
        {"ahead", 10.0f, 40.0f, true, -100, true, 10.0f, 40.0f, 10.0f, 30.0f},
        {"running is pulled to the line", 10.0f, 40.0f, true, 0, true, 0.0f, 40.0f, 0.0f, 40.0f},
        {"far end beyond 95 is limited", -20.0f, 120.0f, true, 0, true, -20.0f, 120.0f, -5.5f, 100.5f},
        {"passed with notes is cut", -30.0f, -1.0f, true, 2000, false, -30.0f, 0.0f, -5.5f, 5.5f},
        {"without notes reaches -15", -30.0f, -14.0f, false, 2000, true, -30.0f, -14.0f, -20.0f, 6.0f},
        {"without notes is not pulled", 10.0f, 40.0f, false, 0, true, 10.0f, 40.0f, 10.0f, 30.0f},
        {"beyond the far edge", 90.0f, 120.0f, true, -100, false, 90.0f, 120.0f, 90.0f, 5.0f},
    };
    for (const Case& c : cases) {
        const auto span = NoteDisplay::TrackSpanAt(c.start_depth, c.end_depth, c.has_notes, 0, 1000, c.t);
        EXPECT_EQ(span.shown, c.shown) << c.name;
        EXPECT_FLOAT_EQ(span.near, c.near) << c.name;
        EXPECT_FLOAT_EQ(span.far, c.far) << c.name;
        EXPECT_FLOAT_EQ(span.draw_near, c.draw_near) << c.name;
        EXPECT_FLOAT_EQ(span.draw_length, c.draw_length) << c.name;
    }
}

// The judge line opens during the 500 ms before its track and fades over the last 300 ms, or over
// the whole of a shorter track (1 ms for a track of 0 ms).
TEST(NoteDisplayTest, JudgeLineOpensAndFades) {
    struct Case {
        int start, end, t;
        bool has_notes;
        bool shown;
        float grow, alpha;
    };
    const Case cases[] = {
        {1000, 3000, 500, true, false, 0.0f, 0.0f},   {1000, 3000, 750, true, true, 0.875f, 0.875f},
        {1000, 3000, 1000, true, true, 1.0f, 1.0f},   {1000, 3000, 2850, true, true, 1.0f, 0.5f},
        {1000, 3000, 3000, true, true, 1.0f, 0.0f},   {1000, 3000, 3001, true, false, 0.0f, 0.0f},
        {1000, 1100, 1050, true, true, 1.0f, 0.5f},   {1000, 1000, 1000, true, true, 1.0f, 0.0f},
        {1000, 3000, 2000, false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        const auto look = NoteDisplay::JudgeLineAt(c.has_notes, c.start, c.end, c.t);
        EXPECT_EQ(look.shown, c.shown) << c.start << ".." << c.end << " at " << c.t;
        EXPECT_NEAR(look.grow, c.grow, 1e-6) << c.t;
        EXPECT_NEAR(look.alpha, c.alpha, 1e-6) << c.t;
    }
}

// A missed part moves on at one scroll unit per ms after its own time, whatever the group's
// reference does (here a frozen group at position 500).
TEST(NoteDisplayTest, MissedContinuation) {
    EXPECT_DOUBLE_EQ(NoteDisplay::MissedReference(500.0, 1000.0, 1000, 900), 500.0);
    EXPECT_DOUBLE_EQ(NoteDisplay::MissedReference(500.0, 1000.0, 1000, 1000), 500.0);
    EXPECT_DOUBLE_EQ(NoteDisplay::MissedReference(500.0, 1000.0, 1000, 1250), 1250.0);
}

// Hook alphas follow the chain: a held chain pulses between 0.6 and 1 over 850 ms, a chain in grace
// fades from 0.6 to 0.4 over its last grace window, a lost chain shows 0.25.
TEST(NoteDisplayTest, HookChainAlphas) {
    using Notes::HookBodyJudgeState;
    Notes::HookNote first;
    Notes::HookNote second;
    Notes::HookChainState chain;
    chain.SetHooks({&first, &second});
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 0), 0.6f);

    first.SetBody(HookBodyJudgeState::Active, 100, 0);
    chain.SetAttachTime(100);
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 100), 0.6f);
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 525), 1.0f);
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 950), 0.6f);

    first.SetBody(HookBodyJudgeState::Failed, 1000, 0);
    second.SetBody(HookBodyJudgeState::Grace, 1000, 200);
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 1000), 0.6f);
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 1100), 0.5f);
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 1300), 0.4f);

    second.SetBody(HookBodyJudgeState::Failed, 1300, 0);
    EXPECT_FLOAT_EQ(NoteDisplay::HookChainAlpha(chain, 1400), 0.25f);

    EXPECT_FLOAT_EQ(NoteDisplay::HookHighlightAlpha(Notes::HookHighlightState::Attached), 1.0f);
    EXPECT_FLOAT_EQ(NoteDisplay::HookHighlightAlpha(Notes::HookHighlightState::Detached), 0.4f);
    EXPECT_FLOAT_EQ(NoteDisplay::HookHighlightAlpha(Notes::HookHighlightState::LostFocus), 0.25f);
    EXPECT_FLOAT_EQ(NoteDisplay::HookHighlightAlpha(Notes::HookHighlightState::BeforeAttached), 0.6f);
}

// Slide bodies: white with the chain alpha (0.6 without a chain judge), highlighted while held, a
// failed body greyed.
TEST(NoteDisplayTest, SlideBodyTints) {
    using Notes::SlideBodyJudgeState;
    const auto plain = NoteDisplay::SlideBodyAt(SlideBodyJudgeState::Default, nullptr, 0);
    EXPECT_EQ(plain.tint, (Engine::Color{1.0f, 1.0f, 1.0f, 0.6f}));
    EXPECT_FALSE(plain.highlighted);
    EXPECT_TRUE(NoteDisplay::SlideBodyAt(SlideBodyJudgeState::Active, nullptr, 0).highlighted);
    EXPECT_FALSE(NoteDisplay::SlideBodyAt(SlideBodyJudgeState::Grace1, nullptr, 0).highlighted);
    const auto failed = NoteDisplay::SlideBodyAt(SlideBodyJudgeState::Failed, nullptr, 0);
    EXPECT_EQ(failed.tint, (Engine::Color{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_FALSE(failed.highlighted);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

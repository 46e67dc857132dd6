#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

#include "gameplay/chart/RecordingServices.h"
#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/IScrollTimeline.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Notes {
namespace {

using Chart::Testing::RecordingPresenter;
using Chart::Testing::RecordingQueue;
using Runtime::EasingType;

struct IdentityTimeline : IScrollTimeline {
    double PositionAt(int time_ms) const override { return time_ms; }
};

constexpr GroupSettings kJudged{true, true};

HookNote MakeHook(int time, int end_time, int start_lane, int end_lane) {
    HookNote hook;
    hook.SetTime(time);
    hook.SetEndTime(end_time);
    hook.SetLanes(start_lane, end_lane);
    hook.Head().SetTime(time);
    hook.Ending().SetTime(end_time);
    hook.Ending().SetLanes(start_lane, end_lane);
    return hook;
}

// The first t of [from, to] at which the note registers, or -1.
template <class Note>
int FirstRegistration(Note& note,
                      int from,
                      int to,
                      const std::vector<HookJudgeEntry>* hooks,
                      const std::vector<SlideJudgeEntry>* slides,
                      RecordingQueue& queue) {
    for (int t = from; t <= to; ++t) {
        note.UpdateJudging(t, kJudged, &queue);
        if ((hooks && !hooks->empty()) || (slides && !slides->empty())) {
            return t;
        }
    }
    return -1;
}

// A hook from 1000 to 2000 registers from t = 600 and stays eligible up to t = 2400.
TEST(NoteModelTest, HookRegistrationWindow) {
    for (const auto& [t, registers] :
         std::vector<std::pair<int, bool>>{{599, false}, {600, true}, {2400, true}, {2401, false}}) {
        HookNote hook = MakeHook(1000, 2000, 0, 0);
        RecordingQueue queue;
        hook.UpdateJudging(t, kJudged, &queue);
        EXPECT_EQ(queue.hooks.size(), registers ? 1u : 0u) << t;
        hook.UpdateJudging(t, GroupSettings{false, true}, &queue);
        EXPECT_EQ(queue.hooks.size(), registers ? 1u : 0u) << t;
    }
}

// A chain's first segment opens 125 ms early, so 1000..1500 registers from 675; later segments from
// their own time less 200.
TEST(NoteModelTest, SlideRegistrationWindow) {
    SlideNote first;
    first.SetTime(1000);
    first.SetEndTime(1500);
    first.SetFirstOfChain(true);
    SlideNote later;
    later.SetTime(1500);
    later.SetEndTime(2000);
    RecordingQueue queue;
    EXPECT_EQ(FirstRegistration(first, 0, 3000, nullptr, &queue.slides, queue), 675);
    EXPECT_EQ(queue.slides[0].window_start, 875);
    EXPECT_EQ(queue.slides[0].window_end, 2150);
    RecordingQueue later_queue;
    EXPECT_EQ(FirstRegistration(later, 0, 3000, nullptr, &later_queue.slides, later_queue), 1300);
}

// Equal widths force Straight width easing, whichever of the three values is set last.
TEST(NoteModelTest, EqualWidthsEaseStraight) {
    SlideNote a;
    a.SetWidthEasing(EasingType::SineIn);
    a.SetStartWidth(1.0f);
    a.SetEndWidth(1.0000001f);
    EXPECT_EQ(a.WidthEasing(), EasingType::Straight);
    a.SetWidthEasing(EasingType::Bezier);
    EXPECT_EQ(a.WidthEasing(), EasingType::Straight);
    a.SetEndWidth(2.0f);
    a.SetWidthEasing(EasingType::SineOut);
    EXPECT_EQ(a.WidthEasing(), EasingType::SineOut);
    a.SetStartWidth(2.0f);
    EXPECT_EQ(a.WidthEasing(), EasingType::Straight);
}

// A straight segment is one quad; a curved one has rows along its length, edges at half its width
// either side of the eased centre, relative to the first centre.
TEST(NoteModelTest, SlidePolyline) {
    Runtime::LaneGeometry::SetNoteSpeed(2.0f);
    IdentityTimeline timeline;
    Track track;
    track.SetWidth(4.0f);
    SlideNote slide;
    slide.SetTrack(&track);
    slide.SetTime(1000);
    slide.SetEndTime(2000);
    slide.SetX(0.0f, 0.0f);
    slide.SetStartWidth(1.0f);
    slide.SetEndWidth(1.0f);
    slide.SetXEasing(EasingType::Bezier);
    slide.RecomputePosition(timeline);
    slide.BuildPolyline();
    ASSERT_EQ(slide.EdgePoints().size(), 4u);
    EXPECT_EQ(slide.EdgePoints()[0], (Engine::Vector3{2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(slide.EdgePoints()[1], (Engine::Vector3{-2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(slide.EdgePoints()[2], (Engine::Vector3{2.0f, 0.0f, 50.0f}));
    EXPECT_FLOAT_EQ(slide.EdgeCoordinates()[0].y, 0.0f);
    EXPECT_FLOAT_EQ(slide.EdgeCoordinates()[3].x, 1.0f);
    EXPECT_FLOAT_EQ(slide.EdgeCoordinates()[3].y, 1.0f);
    EXPECT_FLOAT_EQ(slide.BodyWidth(), 1.0f);

    slide.SetX(0.0f, 1.0f);
    slide.SetEndWidth(0.5f);
    slide.SetWidthEasing(EasingType::Straight);
    slide.BuildPolyline();
    // 50 world units of depth in pieces of 0.1: 500 rows plus the first.
    ASSERT_EQ(slide.EdgePoints().size(), 501u * 2);
    const Engine::Vector3 middle_left = slide.EdgePoints()[500];
    const Engine::Vector3 middle_right = slide.EdgePoints()[501];
    EXPECT_NEAR(middle_left.x - middle_right.x, 4.0f * 0.75f, 1e-5f);
    EXPECT_NEAR((middle_left.x + middle_right.x) / 2.0f, 2.0f, 1e-5f);  // Bezier passes the middle at 0.5
    EXPECT_NEAR(middle_left.z, 25.0f, 1e-4f);
    Runtime::LaneGeometry::SetNoteSpeed(1.0f);
}

TEST(NoteModelTest, SlideEasedValues) {
    SlideNote slide;
    slide.SetTime(0);
    slide.SetEndTime(1000);
    slide.SetX(0.0f, 1.0f);
    slide.SetXEasing(EasingType::SineIn);
    slide.SetStartWidth(1.0f);
    slide.SetEndWidth(3.0f);
    EXPECT_NEAR(slide.XAt(500), 0.7071f, 1e-4f);
    EXPECT_FLOAT_EQ(slide.XAt(-100), 0.0f);
    EXPECT_FLOAT_EQ(slide.XAt(5000), 1.0f);
    EXPECT_FLOAT_EQ(slide.WidthAt(250), 1.5f);
    EXPECT_FLOAT_EQ(slide.WidthAtFraction(2.0f), 3.0f);
    slide.SetEndTime(0);
    EXPECT_FLOAT_EQ(slide.XAt(500), 0.0f);
}

// A restart inside a hook (after its head window, before its end) holds the body from t, counts the
// head as hit and leaves the ending to be judged.
TEST(NoteModelTest, HookRestartInside) {
    HookNote hook = MakeHook(1000, 2000, 1, 1);
    HookChainState state;
    state.SetHooks({&hook});
    state.SetAttachTime(900);
    hook.SetJudge(std::make_unique<HookJudge>());
    hook.Judge()->Bind(hook);
    hook.Restart(1500);
    EXPECT_EQ(hook.BodyState(), HookBodyJudgeState::Active);
    EXPECT_EQ(hook.BodySince(), 1500);
    EXPECT_TRUE(hook.Head().IsSuccess());
    EXPECT_EQ(hook.Ending().State(), HookEndingJudgeState::Pristine);
    EXPECT_FALSE(hook.IsQueued());
    EXPECT_EQ(state.AttachTime(), 0);
    EXPECT_EQ(state.Highlight(), HookHighlightState::Attached);

    hook.Restart(2500);
    EXPECT_EQ(hook.BodyState(), HookBodyJudgeState::Default);
    EXPECT_TRUE(hook.Ending().IsSuccess());
    EXPECT_EQ(hook.Ending().Grade(), Judgement::JudgeTypes::Precise);
    EXPECT_TRUE(hook.Ending().IsQueued());  // 2000 + 400 < 2500
    EXPECT_TRUE(hook.IsQueued());
    EXPECT_EQ(state.Highlight(), HookHighlightState::BeforeAttached);  // judged endings do not count
}

TEST(NoteModelTest, HookEndingTransitions) {
    HookEnding ending;
    ending.SetLanes(0, 2);
    EXPECT_EQ(ending.Type(), HookEndingType::EndFlick);
    EXPECT_FLOAT_EQ(ending.NodeSize(), 1.25f);
    ending.Deactivate();
    ending.Activate();
    EXPECT_EQ(ending.State(), HookEndingJudgeState::Pristine);
    ending.MarkPending();
    EXPECT_EQ(ending.Highlight(), HookHighlightState::Detached);
    ending.Activate();
    EXPECT_EQ(ending.State(), HookEndingJudgeState::Activated);
    EXPECT_EQ(ending.Highlight(), HookHighlightState::Attached);
    ending.Deactivate();
    EXPECT_EQ(ending.State(), HookEndingJudgeState::Pending);
    RecordingPresenter presenter;
    ending.AttachView(presenter);
    ending.Judge(false);
    EXPECT_EQ(ending.Grade(), Judgement::JudgeTypes::Error);
    EXPECT_TRUE(ending.IsVisible());  // a missed ending stays with the judge line
    ending.MarkPending();
    EXPECT_EQ(ending.State(), HookEndingJudgeState::Judged);
    ending.Judge(true);
    EXPECT_FALSE(ending.IsVisible());
    EXPECT_EQ(presenter.released, (std::vector<VisualObject*>{&ending}));
}

// The chain follows its segments as they change: a held segment attaches it, a missed ending takes
// its segment out of the count, grace is found on the last segment in it, and a dismissal takes down
// the missed endings and the failed segments among them, also after a restart brought them back.
TEST(NoteModelTest, HookChainFollowsItsSegments) {
    HookNote first = MakeHook(0, 1000, 1, 1);
    HookNote second = MakeHook(1000, 2000, 1, 1);
    HookNote third = MakeHook(2000, 3000, 1, 1);
    HookChainState chain;
    chain.SetHooks({&first, &second, &third});
    RecordingPresenter presenter;
    const auto miss = [&](HookNote& hook) {
        hook.SetBody(HookBodyJudgeState::Failed, hook.EndTime(), 0);
        hook.AttachView(presenter);
        hook.Ending().AttachView(presenter);
        hook.Ending().Judge(false);
        chain.Refresh(hook);
    };
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(chain.Highlight(), HookHighlightState::BeforeAttached);
        first.SetBody(HookBodyJudgeState::Active, 0, 0);
        EXPECT_EQ(chain.Highlight(), HookHighlightState::Attached);
        miss(first);
        EXPECT_EQ(chain.Highlight(), HookHighlightState::BeforeAttached);  // a missed ending does not count
        second.SetBody(HookBodyJudgeState::Grace, 1500, 200);
        third.SetBody(HookBodyJudgeState::Grace, 1600, 200);
        EXPECT_EQ(chain.Highlight(), HookHighlightState::Detached);
        EXPECT_EQ(chain.LastInGrace(), &third);
        third.SetBody(HookBodyJudgeState::Failed, 1800, 0);
        EXPECT_EQ(chain.LastInGrace(), &second);
        second.SetBody(HookBodyJudgeState::Failed, 1800, 0);
        EXPECT_EQ(chain.Highlight(), HookHighlightState::LostFocus);

        chain.Dismiss();
        EXPECT_TRUE(first.Dismissed());
        EXPECT_TRUE(first.Ending().Dismissed());
        EXPECT_FALSE(first.IsVisible());
        EXPECT_FALSE(first.Ending().IsVisible());
        EXPECT_FALSE(second.Dismissed());  // its ending is not judged
        for (HookNote* hook : {&first, &second, &third}) {
            hook->Restart(0);
        }
        EXPECT_FALSE(first.Dismissed());
    }
}

// Body changes within one state and time are ignored unless a grace window is asked for.
TEST(NoteModelTest, HookBodyChanges) {
    HookNote hook = MakeHook(0, 1000, 0, 0);
    hook.SetBody(HookBodyJudgeState::Grace, 100, 750);
    EXPECT_EQ(hook.GraceStart(), 100);
    EXPECT_EQ(hook.GraceEnd(), 850);
    hook.SetBody(HookBodyJudgeState::Grace, 100, 0);
    EXPECT_EQ(hook.GraceEnd(), 850);
    hook.SetBody(HookBodyJudgeState::Failed, 900, 0);
    EXPECT_EQ(hook.GraceEnd(), 0);
    EXPECT_EQ(hook.BodyHighlight(), HookHighlightState::LostFocus);
}

// A chain restarted twice at one time before any update restarts once; the nodes before t count as
// hit and a segment running through t is held.
TEST(NoteModelTest, SlideChainRestart) {
    SlideNode a;
    SlideNode b;
    SlideNode c;
    a.SetTime(0);
    b.SetTime(500);
    c.SetTime(1000);
    SlideNote first;
    SlideNote second;
    first.SetTime(0);
    first.SetEndTime(500);
    first.SetFirstOfChain(true);
    first.SetNodes(&a, &b);
    second.SetTime(500);
    second.SetEndTime(1000);
    second.SetNodes(&b, &c);
    second.LinkAfter(&first);
    SlideChainJudge judge;
    judge.SetSegments({&first, &second});
    EXPECT_EQ(second.IndexInChain(), 1);
    EXPECT_EQ(first.Next(), &second);
    EXPECT_EQ(c.ChainJudge(), &judge);

    first.Restart(700);
    second.Restart(700);
    EXPECT_TRUE(a.IsSuccess());
    EXPECT_TRUE(b.IsSuccess());
    EXPECT_EQ(c.State(), SlideNodeJudgeState::Pristine);
    EXPECT_EQ(second.BodyState(), SlideBodyJudgeState::Active);
    EXPECT_EQ(judge.Highlight(), SlideHighlightState::Attached);
    EXPECT_EQ(judge.AttachTime(), 700);
    EXPECT_TRUE(judge.WasHeld());
    c.MarkPending();
    judge.Restart(700);
    EXPECT_TRUE(c.IsPending());
    judge.Restart(0);
    EXPECT_EQ(c.State(), SlideNodeJudgeState::Pristine);
    EXPECT_EQ(a.Grade(), Judgement::JudgeTypes::UnJudged);
    EXPECT_EQ(judge.Highlight(), SlideHighlightState::BeforeAttached);
}

// A track lies across x with its length running forward along world z; its rotation turns it about
// the forward axis, so 90 degrees stands it up.
TEST(NoteModelTest, TrackLocalToWorld) {
    Track track;
    track.SetOrigin(1.5f, -2.0f);
    const auto apply = [&track](Engine::Vector4 v) {
        const Engine::Vector4 w = track.LocalToWorld() * v;
        return Engine::Vector3{w.x, w.y, w.z};
    };
    const auto near = [](Engine::Vector3 a, Engine::Vector3 b) {
        return Engine::Vector3::Distance(a, b) < 1e-5f;
    };
    EXPECT_PRED2(near, apply({0, 0, 0, 1}), (Engine::Vector3{1.5f, -2.0f, 0.0f}));
    EXPECT_PRED2(near, apply({1, 0, 0, 0}), (Engine::Vector3{1, 0, 0}));
    EXPECT_PRED2(near, apply({0, 1, 0, 0}), (Engine::Vector3{0, 0, 1}));
    track.SetRotation(90.0f);
    EXPECT_PRED2(near, apply({1, 0, 0, 0}), (Engine::Vector3{0, 1, 0}));
    EXPECT_PRED2(near, apply({0, 1, 0, 0}), (Engine::Vector3{0, 0, 1}));
}

// A track keeps its rotation's two quaternions with the angle, from the default angle of 0 on: each
// new angle replaces both, bit for bit as computed from it.
TEST(NoteModelTest, TrackRotationQuaternions) {
    const auto same = [](const Engine::Quaternion& a, const Engine::Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    };
    Track track;
    const auto expect_for = [&](float degrees) {
        EXPECT_PRED2(same, track.Turn(), Engine::Quaternion::Euler(0.0f, 0.0f, degrees)) << degrees;
        EXPECT_PRED2(same, track.FrameRotation(), Engine::Quaternion::Euler(degrees + 90.0f, -90.0f, -90.0f))
            << degrees;
    };
    expect_for(0.0f);
    for (const float degrees : {30.0f, -72.5f, 180.0f, 0.0f}) {
        track.SetRotation(degrees);
        expect_for(degrees);
    }
}

// A note's placed position follows its track: the track's own origin while hidden, the origin the
// presenter placed while shown, turned by the track's rotation.
TEST(NoteModelTest, PlacedPositions) {
    Track track;
    track.SetOrigin(1.0f, 2.0f);
    track.SetWidth(4.0f);
    track.SetRotation(90.0f);
    TrackTapNote tap;
    tap.SetTrack(&track);
    tap.SetX(0.5f);
    const auto near = [](Engine::Vector3 a, Engine::Vector3 b) {
        return Engine::Vector3::Distance(a, b) < 1e-5f;
    };
    EXPECT_PRED2(near, tap.PlacedPosition(), (Engine::Vector3{1.0f, 4.0f, 0.0f}));
    RecordingPresenter presenter;
    track.AttachView(presenter);
    track.SetDisplayOrigin({0.0f, 0.0f, 30.0f});
    EXPECT_PRED2(near, tap.PlacedPosition(), (Engine::Vector3{0.0f, 2.0f, 30.0f}));
    EXPECT_PRED2(near, TrackTapNote().PlacedPosition(), (Engine::Vector3{}));
}

TEST(NoteModelTest, TrackGeometry) {
    Runtime::LaneGeometry::SetNoteSpeed(6.0f);
    IdentityTimeline timeline;
    Track track;
    track.SetTime(0);
    track.SetEndTime(1000);
    track.RecomputePosition(timeline);
    EXPECT_FLOAT_EQ(track.Length(), 150.0f);
    Runtime::LaneGeometry::SetNoteSpeed(1.0f);
    for (const auto& [width, note_width, lateral, depth] :
         std::vector<std::tuple<float, float, float, float>>{
             {1, 1, 1.5f, 2.0f}, {4, 1, 2.5f, 2.5f}, {4, 0.8f, 2.0f, 2.0f}, {2, 1.8f, 2.25f, 2.25f}}) {
        track.SetWidth(width);
        const Track::TouchZone zone = track.TouchZoneLimits(note_width);
        EXPECT_FLOAT_EQ(zone.lateral, lateral) << width << " " << note_width;
        EXPECT_FLOAT_EQ(zone.depth, depth) << width << " " << note_width;
    }
}

}  // namespace
}  // namespace Lumivane::Gameplay::Notes

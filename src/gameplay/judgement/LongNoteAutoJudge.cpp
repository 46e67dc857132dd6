/*
 * Plays hooks and slides as if held throughout: the public methods compare note times with the
 * current time and advance head, body, ending or nodes when they are due. Progress lives in the
 * notes themselves, whose judged flags keep a repeated call from counting an ending or node twice.
 * UpdateHook leads from head to body to ending; HoldSlide judges the nodes of one segment and
 * passes the hold on to the next. The helpers send the results and the hold effects to the
 * gameplay services, skipping a service that is not there.
 */
#include "gameplay/judgement/LongNoteAutoJudge.h"

#include "engine/math/Quaternion.h"
#include "gameplay/judgement/NoteJudging.h"
#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Judgement {

namespace {

using Notes::HookBodyJudgeState;
using Notes::SlideBodyJudgeState;
using Runtime::LaneGeometry;

Engine::Quaternion TrackTurn(const Notes::Track& track) {
    return Engine::Quaternion::AngleAxis(track.Rotation(), Engine::Vector3::Forward());
}

// A Failed body is never revived here. Otherwise the body's start, and the attach time where the
// hook has a chain state, are both set to this tick.
void ActivateHookBody(Notes::HookNote& hook, int now_ms) {
    if (hook.BodyState() == HookBodyJudgeState::Failed) {
        return;
    }
    if (hook.ChainState() != nullptr) {
        hook.ChainState()->SetAttachTime(now_ms);
    }
    hook.SetBody(HookBodyJudgeState::Active, now_ms, 0);
}

void HookProgressEffects(Notes::HookNote& hook, int now_ms) {
    if (now_ms < hook.Time() || now_ms > hook.EndTime()) {
        return;
    }
    if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
        particles->HookPress(hook, LaneGeometry::LanePosition(hook.StartLane()));
    }
    if (IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>()) {
        sounds->HoldHook(hook);
    }
}

void JudgeHookEnding(Notes::HookNote& hook, int now_ms) {
    Notes::HookEnding& ending = hook.Ending();
    if (ending.IsEndingJudged()) {
        return;
    }
    // Judging comes first because it stores the grade read on the next line.
    ending.Judge(true);
    const JudgeTypes grade = ending.Grade();
    // The grade comes from the judged ending, not from the delta: an ending at 2000 reached at
    // tick 2012 records a delta of 12.
    NoteJudging::RegisterAndRecord(grade, ending.Time(), now_ms - ending.Time(),
                                   Score::JudgementNoteType::Hook);
    const Engine::Vector3 start = LaneGeometry::LanePosition(ending.StartLane());
    const Engine::Vector3 end = LaneGeometry::LanePosition(ending.EndLane());
    IParticleService* particles = Services::Find<&IGameplayServices::Particle>();
    if (particles != nullptr) {
        particles->JudgeText(grade, end);
    }
    IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>();
    if (ending.Type() == Notes::HookEndingType::EndFlick) {
        if (particles != nullptr) {
            particles->HookFlick(grade, start, end);
        }
        if (sounds != nullptr) {
            sounds->PlayFlick(ending.Time(), ending.StartLane() < ending.EndLane());
        }
    } else {
        if (particles != nullptr) {
            particles->Burst(grade, end);
        }
        if (sounds != nullptr) {
            sounds->PlayTap(ending.Time());
        }
    }
}

void ActivateSegment(Notes::SlideNote& segment, int now_ms) {
    const SlideBodyJudgeState state = segment.BodyState();
    // A segment already activated in this same tick is left alone; one active since another tick
    // gets its start moved to now_ms.
    if (state == SlideBodyJudgeState::Failed ||
        (state == SlideBodyJudgeState::Active && segment.BodySince() == now_ms)) {
        return;
    }
    segment.SetBody(SlideBodyJudgeState::Active, now_ms, 0);
}

void JudgeSlideNode(Notes::SlideNode& node, int now_ms) {
    if (node.IsJudged()) {
        return;
    }
    // The position is worked out before Judge, which releases the node's view, and is used again
    // for the text afterwards.
    const Engine::Vector3 position = NoteJudging::PlacedPosition(node);
    if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
        const Notes::Track& track = *node.Track();
        particles->SlideHit(node, position, TrackTurn(track),
                            {track.Width() * node.Width() / 2.56f, 1.0f, 1.0f});
    }
    if (IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>()) {
        sounds->PlayCatch(node.Time());
    }
    node.Judge(true);
    NoteJudging::RegisterAndRecord(node.Grade(), node.Time(), now_ms - node.Time(),
                                   Score::JudgementNoteType::Slide);
    if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
        particles->JudgeText(node.Grade(), position);
    }
}

void SlideHoldEffects(Notes::SlideNote& slide, int now_ms) {
    // Both ends of the slide are included, but a tick that judges an end node after EndTime shows
    // no more hold effects.
    if (now_ms < slide.Time() || now_ms > slide.EndTime() || slide.Track() == nullptr) {
        return;
    }
    IGameplayServices* services = Services::Instance();
    if (services == nullptr) {
        return;
    }
    const Notes::SlideChainJudge* chain = slide.ChainJudge();
    if (IHitSoundService* sounds = services->HitSound();
        sounds != nullptr && chain != nullptr && !chain->Segments().empty()) {
        sounds->HoldSlide(*chain->Segments().front());
    }
    const Notes::Track& track = *slide.Track();
    const Engine::Quaternion turn = TrackTurn(track);
    // The offset runs along the track: x 0.5 on a width of 4 gives 2, which is turned with the
    // track before its position is added. On an unturned track at x 1 the point lies at x 3.
    const Engine::Vector3 across = turn * Engine::Vector3{slide.XAt(now_ms) * track.Width(), 0.0f, 0.0f};
    const Engine::Vector3 point{track.PositionX() + across.x, track.PositionY() + across.y, 0.0f};
    if (ICameraService* camera = services->Camera()) {
        camera->ReportTiltSource(chain, point.x);
    }
    if (IParticleService* particles = services->Particle(); particles != nullptr && chain != nullptr) {
        particles->SlidePress(*chain, point, turn,
                              {track.Width() * slide.WidthAt(now_ms) / 2.56f, 1.0f, 1.0f});
    }
}

}  // namespace

void LongNoteAutoJudge::UpdateHook(Notes::HookNote& hook, int now_ms) {
    if (hook.Time() > now_ms) {
        return;
    }
    if (!hook.Head().IsJudged()) {
        hook.Head().Judge(true);
        ActivateHookBody(hook, now_ms);
    }
    const HookBodyJudgeState body = hook.BodyState();
    // Covers a hook whose head was judged earlier but whose body has not begun or is in Grace, so
    // it goes back to Active.
    if (body == HookBodyJudgeState::Default || body == HookBodyJudgeState::Grace) {
        ActivateHookBody(hook, now_ms);
    }
    if (hook.Ending().IsEndingJudged()) {
        return;
    }
    // For a hook ending at 1500, a tick at 1490 gives effects and the first tick at or after 1500
    // judges the ending.
    if (hook.EndTime() > now_ms) {
        HookProgressEffects(hook, now_ms);
    } else {
        JudgeHookEnding(hook, now_ms);
    }
}

void LongNoteAutoJudge::HoldSlide(Notes::SlideNote& slide, int now_ms) {
    Notes::SlideNode* start = slide.StartNode();
    Notes::SlideNode* end = slide.EndNode();
    // Only the first segment judges its start node here. A later one is opened by its predecessor,
    // through Next, once that segment's end node is judged.
    if (slide.IsFirstOfChain() && start != nullptr && start->Time() <= now_ms && !start->IsJudged()) {
        JudgeSlideNode(*start, now_ms);
    }
    // The body waits for a successful start node; a segment without a start node opens at once.
    if (slide.BodyState() == SlideBodyJudgeState::Default && (start == nullptr || start->IsSuccess())) {
        ActivateSegment(slide, now_ms);
    }
    if (slide.BodyState() != SlideBodyJudgeState::Active) {
        return;
    }
    if (end != nullptr && end->Time() <= now_ms && !end->IsJudged()) {
        JudgeSlideNode(*end, now_ms);
        // Opening the next segment in the same tick leaves no gap in the hold; its end node is
        // left to its own call.
        if (slide.Next() != nullptr) {
            ActivateSegment(*slide.Next(), now_ms);
        }
    }
    SlideHoldEffects(slide, now_ms);
}

}  // namespace Lumivane::Gameplay::Judgement

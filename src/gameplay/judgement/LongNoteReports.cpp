/*
 * Turns the judging events of hooks and slides into service calls. A slide node's hit effects and
 * its counted result arrive through separate methods, so its judge can release the view between
 * them, while a hook ending is reported in one call. The progress methods send the effects of a
 * note being held. Nothing is stored between calls: the methods read what they need from the note
 * and look the services up anew.
 */
#include "gameplay/judgement/LongNoteReports.h"

#include "engine/math/Quaternion.h"
#include "gameplay/judgement/NoteJudging.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Judgement {

namespace {

using Runtime::LaneGeometry;

Engine::Quaternion TrackTurn(const Notes::Track& track) {
    return Engine::Quaternion::AngleAxis(track.Rotation(), Engine::Vector3::Forward());
}

}  // namespace

// Built on the first call and kept until the program ends; callers share this one object and must
// not delete it.
LongNoteReports& LongNoteReports::Instance() {
    static LongNoteReports reports;
    return reports;
}

void LongNoteReports::HookEndingJudged(Notes::HookNote& hook, int judged_ms) {
    const Notes::HookEnding& ending = hook.Ending();
    // The grade is only read here, so the ending must have been judged before the call.
    const JudgeTypes grade = ending.Grade();
    NoteJudging::RegisterAndRecord(grade, ending.Time(), judged_ms - ending.Time(),
                                   Score::JudgementNoteType::Hook);
    const Engine::Vector3 start = LaneGeometry::LanePosition(ending.StartLane());
    const Engine::Vector3 end = LaneGeometry::LanePosition(ending.EndLane());
    IParticleService* particles = Services::Find<&IGameplayServices::Particle>();
    if (particles != nullptr) {
        particles->JudgeText(grade, end);
    }
    // A failed ending has by now had its combo, score and text; it gets no burst or sound.
    if (!ending.IsSuccess()) {
        return;
    }
    IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>();
    if (ending.Type() == Notes::HookEndingType::EndFlick) {
        if (particles != nullptr) {
            particles->HookFlick(grade, start, end);
        }
        if (sounds != nullptr) {
            // A flick from lane 1 to lane 3 passes true, one from lane 3 to lane 1 false.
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

// The time is ignored and no range is checked, so the caller must stop calling once the hold is
// over.
void LongNoteReports::HookProgress(Notes::HookNote& hook, int) {
    if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
        particles->HookPress(hook, LaneGeometry::LanePosition(hook.StartLane()));
    }
    if (IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>()) {
        sounds->HoldHook(hook);
    }
}

void LongNoteReports::SlideNodeHit(Notes::SlideNode& node) {
    // Without a track the node has no position; the sound is skipped along with the particle.
    if (node.Track() == nullptr) {
        return;
    }
    if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
        const Notes::Track& track = *node.Track();
        particles->SlideHit(node, NoteJudging::PlacedPosition(node), TrackTurn(track),
                            {track.Width() * node.Width() / 2.56f, 1.0f, 1.0f});
    }
    if (IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>()) {
        sounds->PlayCatch(node.Time());
    }
}

void LongNoteReports::SlideNodeJudged(Notes::SlideNode& node, int judged_ms) {
    // This comes before the track check so that a node without a track still counts and only its
    // text is lost. A node at 3000 judged at 3015 records a delta of 15.
    NoteJudging::RegisterAndRecord(node.Grade(), node.Time(), judged_ms - node.Time(),
                                   Score::JudgementNoteType::Slide);
    if (node.Track() == nullptr) {
        return;
    }
    if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
        particles->JudgeText(node.Grade(), NoteJudging::PlacedPosition(node));
    }
}

void LongNoteReports::SlideHold(Notes::SlideNote& slide, int now_ms) {
    IGameplayServices* services = Services::Instance();
    if (services == nullptr || slide.Track() == nullptr) {
        return;
    }
    const Notes::SlideChainJudge* chain = slide.ChainJudge();
    if (IHitSoundService* sounds = services->HitSound();
        sounds != nullptr && chain != nullptr && !chain->Segments().empty()) {
        // The first segment stands for the whole chain, so the sound service gets the same object
        // whichever segment is held.
        sounds->HoldSlide(*chain->Segments().front());
    }
    const Notes::Track& track = *slide.Track();
    const Engine::Quaternion turn = TrackTurn(track);
    const Engine::Vector3 origin = track.PlacedOrigin();
    // Only the offset is turned, not the origin: x -0.25 on a width of 8 gives -2, so with the
    // origin at x 1 and no turn the point lies at x -1.
    const Engine::Vector3 across = turn * Engine::Vector3{slide.XAt(now_ms) * track.Width(), 0.0f, 0.0f};
    const Engine::Vector3 point{origin.x + across.x, origin.y + across.y, 0.0f};
    if (ICameraService* camera = services->Camera()) {
        camera->ReportTiltSource(chain, point.x);
    }
    if (IParticleService* particles = services->Particle(); particles != nullptr && chain != nullptr) {
        particles->SlidePress(*chain, point, turn,
                              {track.Width() * slide.WidthAt(now_ms) / 2.56f, 1.0f, 1.0f});
    }
}

}  // namespace Lumivane::Gameplay::Judgement

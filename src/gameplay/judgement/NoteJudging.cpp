/*
 * Takes one tap or catch from its delta to its end: the note stores the grade, combo, score and
 * text are reported, a hit adds a burst and a sound, and the note is despawned. The judge methods
 * differ in grader, position and effects. Their callers remove the queue entry before calling in.
 * RegisterAndRecord and PlacedPosition also serve the long note code, so a change to them reaches
 * hooks and slides too.
 */
#include "gameplay/judgement/NoteJudging.h"

#include "engine/math/Quaternion.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/JudgeGrader.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Judgement {

namespace {

// The view of a burst on a track: turned with the track and as wide as the note on it.
struct TrackBurst {
    Engine::Quaternion rotation;
    // Only x follows the note: a track width of 5.12 and a note width of 0.5 give 1.0.
    Engine::Vector3 scale;
};

TrackBurst BurstOn(const Notes::TrackPlaced& note) {
    const Notes::Track& track = *note.Track();
    return {Engine::Quaternion::AngleAxis(track.Rotation(), Engine::Vector3::Forward()),
            {track.Width() * note.Width() / 2.56f, 1.0f, 1.0f}};
}

// Combo, score and judgement text: the part of the report every tap and catch shares.
void ReportGrade(JudgeTypes grade,
                 int note_time_ms,
                 int delta_ms,
                 Score::JudgementNoteType kind,
                 Engine::Vector3 position) {
    NoteJudging::RegisterAndRecord(grade, note_time_ms, delta_ms, kind);
    if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
        particles->JudgeText(grade, position);
    }
}

}  // namespace

// Callers pass the current time minus the note's time, so a late note has a positive delta; the
// automatic player passes 0.
void NoteJudging::JudgeLaneTap(Notes::LaneTapNote& note, int delta_ms) {
    const JudgeTypes grade = JudgeGrader::Grade(delta_ms);
    note.SetGrade(grade);
    const Engine::Vector3 position = Runtime::LaneGeometry::LanePosition(note.Lane());
    ReportGrade(grade, note.Time(), delta_ms, Score::JudgementNoteType::Tap, position);
    // A miss still gets its combo, score and text, but no burst or sound.
    if (!JudgeGrader::IsMiss(grade)) {
        if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
            // A lane tap has no track to turn or size its burst, so all-zero values are passed.
            // This quaternion is not the identity, whose w is 1.
            particles->TapBurst(grade, position, Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f),
                                Engine::Vector3::Zero());
        }
        if (IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>()) {
            sounds->PlayTap(note.Time());
        }
    }
    // Despawning comes last, because the note's time is still read for the sound above.
    note.Despawn();
}

void NoteJudging::JudgeTrackTap(Notes::TrackTapNote& note, int delta_ms) {
    const JudgeTypes grade = JudgeGrader::Grade(delta_ms);
    note.SetGrade(grade);
    // The place is worked out once, while the note is still on its track, and serves text and
    // burst alike.
    const Engine::Vector3 position = PlacedPosition(note);
    ReportGrade(grade, note.Time(), delta_ms, Score::JudgementNoteType::Tap, position);
    if (!JudgeGrader::IsMiss(grade)) {
        if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
            const TrackBurst burst = BurstOn(note);
            particles->TapBurst(grade, position, burst.rotation, burst.scale);
        }
        if (IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>()) {
            sounds->PlayTap(note.Time());
        }
    }
    note.Despawn();
}

void NoteJudging::JudgeCatch(Notes::CatchNote& note, int delta_ms) {
    // Catches are graded by the lenient rule, not by the one used for taps.
    const JudgeTypes grade = JudgeGrader::GradeLenient(delta_ms);
    note.SetGrade(grade);
    const Engine::Vector3 position = PlacedPosition(note);
    ReportGrade(grade, note.Time(), delta_ms, Score::JudgementNoteType::Catch, position);
    if (!JudgeGrader::IsMiss(grade)) {
        if (IParticleService* particles = Services::Find<&IGameplayServices::Particle>()) {
            const TrackBurst burst = BurstOn(note);
            particles->CatchBurst(grade, position, burst.rotation, burst.scale);
        }
        if (IHitSoundService* sounds = Services::Find<&IGameplayServices::HitSound>()) {
            sounds->PlayCatch(note.Time());
        }
    }
    note.Despawn();
}

void NoteJudging::RegisterAndRecord(JudgeTypes grade,
                                    int note_time_ms,
                                    int delta_ms,
                                    Score::JudgementNoteType kind) {
    // Combo is updated before the score is recorded. The two services are looked up separately, so
    // a missing one does not hold back the other.
    if (IComboService* combo = Services::Find<&IGameplayServices::Combo>()) {
        combo->Register(grade);
    }
    if (IScoreService* score = Services::Find<&IGameplayServices::Score>()) {
        score->RecordJudgement(grade, note_time_ms, delta_ms, kind);
    }
}

Engine::Vector3 NoteJudging::PlacedPosition(const Notes::TrackPlaced& note) {
    // The note must be on a track, since the pointer is used without a check.
    const Notes::Track& track = *note.Track();
    const Engine::Quaternion turn =
        Engine::Quaternion::AngleAxis(track.Rotation(), Engine::Vector3::Forward());
    // The note's x is a fraction of the track's width: 0.25 on a width of 8 puts it 2 units along
    // the turned track.
    const Engine::Vector3 across = turn * Engine::Vector3{note.X() * track.Width(), 0.0f, 0.0f};
    return {track.PositionX() + across.x, track.PositionY() + across.y, 0.0f};
}

}  // namespace Lumivane::Gameplay::Judgement

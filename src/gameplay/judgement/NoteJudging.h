#pragma once

// What a judged note reports, through the service registry, in the order every path keeps: the
// grade is stored, then combo, score and the judgement text, then for a hit its burst and hit sound,
// and last the note's views are released. Hook endings and slide nodes are judged pass or fail and
// keep their own orders (LongNoteReports). A missing registry or service skips that report.
// Main thread only.

#include "engine/math/Vector3.h"
#include "gameplay/notes/JudgeTypes.h"
#include "gameplay/services/JudgementNoteType.h"

namespace Lumivane::Gameplay::Notes {
class CatchNote;
class LaneTapNote;
class TrackPlaced;
class TrackTapNote;
}  // namespace Lumivane::Gameplay::Notes

namespace Lumivane::Gameplay::Judgement {

class NoteJudging {
  public:
    // delta_ms is judged minus note time.
    static void JudgeLaneTap(Notes::LaneTapNote& note, int delta_ms);
    static void JudgeTrackTap(Notes::TrackTapNote& note, int delta_ms);
    static void JudgeCatch(Notes::CatchNote& note, int delta_ms);

    // Combo, then score: the reports every judged note makes, in that order.
    static void RegisterAndRecord(JudgeTypes grade,
                                  int note_time_ms,
                                  int delta_ms,
                                  Score::JudgementNoteType kind);

    // A note's place on its track with z 0: the track origin plus the track's turn about the
    // forward axis applied to (x times the track width, 0, 0).
    static Engine::Vector3 PlacedPosition(const Notes::TrackPlaced& note);
};

}  // namespace Lumivane::Gameplay::Judgement

/*
 * Plays the chart without input by comparing queued times with the current time. Taps and catches
 * leave their queues and are judged through NoteJudging once their time has come, while hooks and
 * slides are advanced by their own judge objects, which report through the shared LongNoteReports.
 * The service calls JudgeHolds before JudgeTaps in a tick.
 */
#include "gameplay/judgement/AutoJudgeHandler.h"

#include "gameplay/judgement/LongNoteReports.h"
#include "gameplay/judgement/NoteJudging.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNote.h"

namespace Lumivane::Gameplay::Judgement {

void AutoJudgeHandler::JudgeTaps(int now_ms, LaneTapQueue& lane_taps, TrackTapQueue& track_taps) {
    for (int i = lane_taps.Count() - 1; i >= 0; --i) {
        if (lane_taps[i].time <= now_ms) {
            // The note is fetched before RemoveAt, since afterwards index i may name another entry
            // or none.
            Notes::LaneTapNote& note = *lane_taps[i].note;
            lane_taps.RemoveAt(i);
            NoteJudging::JudgeLaneTap(note, 0);
        }
    }
    for (int i = track_taps.Count() - 1; i >= 0; --i) {
        if (track_taps[i].time <= now_ms) {
            Notes::TrackTapNote& note = *track_taps[i].note;
            track_taps.RemoveAt(i);
            NoteJudging::JudgeTrackTap(note, 0);
        }
    }
}

// Catches are settled in this pass, because JudgeCatches does nothing in this handler.
void AutoJudgeHandler::JudgeHolds(int now_ms,
                                  HookQueue& hooks,
                                  CatchQueue& catches,
                                  SlideQueue& slides,
                                  LaneTapQueue&,
                                  TrackTapQueue&) {
    LongNoteReports& reports = LongNoteReports::Instance();
    for (int i = hooks.Count() - 1; i >= 0; --i) {
        Notes::HookNote* hook = hooks[i].hook;
        // A long frame may step past a short segment's window; it is still played to its ending.
        if (hook != nullptr && hook->Judge() != nullptr && hooks[i].window_start <= now_ms &&
            (now_ms <= hooks[i].window_end || !hook->Ending().IsEndingJudged())) {
            // With a window of 1000 to 1010 and ticks at 995 and 1020, the second tick is past the
            // end, yet the unjudged ending still lets this run.
            hook->Judge()->AutoUpdate(now_ms, reports);
        }
    }
    for (int i = catches.Count() - 1; i >= 0; --i) {
        if (catches[i].time <= now_ms) {
            Notes::CatchNote& note = *catches[i].note;
            catches.RemoveAt(i);
            NoteJudging::JudgeCatch(note, 0);
        }
    }
    for (int i = slides.Count() - 1; i >= 0; --i) {
        Notes::SlideNote* slide = slides[i].slide;
        if (slide != nullptr && slide->ChainJudge() != nullptr && slides[i].window_start <= now_ms &&
            now_ms <= slides[i].window_end) {
            slide->ChainJudge()->AutoUpdate(*slide, now_ms, reports);
        }
    }
}

}  // namespace Lumivane::Gameplay::Judgement

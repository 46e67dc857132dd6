#include "gameplay/judgement/AutoJudgeHandler.h"

#include "gameplay/judgement/LongNoteAutoJudge.h"
#include "gameplay/judgement/NoteJudging.h"

namespace Lumivane::Gameplay::Judgement {

void AutoJudgeHandler::JudgeTaps(int now_ms, LaneTapQueue& lane_taps, TrackTapQueue& track_taps) {
    for (int i = lane_taps.Count() - 1; i >= 0; --i) {
        if (lane_taps[i].time <= now_ms) {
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

void AutoJudgeHandler::JudgeHolds(int now_ms,
                                  HookQueue& hooks,
                                  CatchQueue& catches,
                                  SlideQueue& slides,
                                  LaneTapQueue&,
                                  TrackTapQueue&) {
    for (int i = hooks.Count() - 1; i >= 0; --i) {
        if (hooks[i].window_start <= now_ms && now_ms <= hooks[i].window_end) {
            LongNoteAutoJudge::UpdateHook(*hooks[i].hook, now_ms);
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
        if (slides[i].window_start <= now_ms && now_ms <= slides[i].window_end) {
            LongNoteAutoJudge::HoldSlide(*slides[i].slide, now_ms);
        }
    }
}

}  // namespace Lumivane::Gameplay::Judgement

#pragma once

// A judgement queue and a presenter that record what the notes hand them, for the gameplay suites.

#include <vector>

#include "gameplay/notes/INoteJudgeQueue.h"
#include "gameplay/notes/INotePresenter.h"
#include "gameplay/notes/Track.h"

namespace Lumivane::Gameplay::Chart::Testing {

class RecordingQueue : public Notes::INoteJudgeQueue {
  public:
    void EnqueueLaneTap(const Notes::LaneTapJudgeEntry& entry) override { lane_taps.push_back(entry); }
    void EnqueueTrackTap(const Notes::TrackTapJudgeEntry& entry) override { track_taps.push_back(entry); }
    void EnqueueHook(const Notes::HookJudgeEntry& entry) override { hooks.push_back(entry); }
    void EnqueueCatch(const Notes::CatchJudgeEntry& entry) override { catches.push_back(entry); }
    void EnqueueSlide(const Notes::SlideJudgeEntry& entry) override { slides.push_back(entry); }

    std::vector<Notes::LaneTapJudgeEntry> lane_taps;
    std::vector<Notes::TrackTapJudgeEntry> track_taps;
    std::vector<Notes::HookJudgeEntry> hooks;
    std::vector<Notes::CatchJudgeEntry> catches;
    std::vector<Notes::SlideJudgeEntry> slides;
};

// Attaches a view to every track it is asked to display while the track is within its span, and
// records the order of display calls.
class RecordingPresenter : public Notes::INotePresenter {
  public:
    void Display(Notes::LaneTapNote&, double, int) override { ++lane_taps; }
    void Display(Notes::Track& track, double, int time_ms) override {
        tracks.push_back(&track);
        if (time_ms >= track.Time() && time_ms <= track.EndTime()) {
            track.AttachView(*this);
        } else {
            track.Despawn();
        }
    }
    void Display(Notes::TrackTapNote&, double, int) override { ++track_taps; }
    void Display(Notes::HookNote&, double, int) override { ++hooks; }
    void Display(Notes::CatchNote&, double, int) override { ++catches; }
    void Display(Notes::SlideNote&, double, int) override { ++slides; }
    void Release(Notes::VisualObject& object) override { released.push_back(&object); }

    int lane_taps = 0;
    int track_taps = 0;
    int hooks = 0;
    int catches = 0;
    int slides = 0;
    std::vector<Notes::Track*> tracks;
    std::vector<Notes::VisualObject*> released;
};

}  // namespace Lumivane::Gameplay::Chart::Testing

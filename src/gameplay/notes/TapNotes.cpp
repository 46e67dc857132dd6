// Display, judging registration and restart of the three single-time note kinds.

#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/INoteJudgeQueue.h"
#include "gameplay/notes/INotePresenter.h"
#include "gameplay/notes/LaneTapNote.h"
#include "gameplay/notes/TrackTapNote.h"

namespace Lumivane::Gameplay::Notes {

// The collection visits a note that is in its window or that a long frame carried past it, so an
// unqueued note is queued late rather than lost; restart has already queued what lies before a seek.
void LaneTapNote::UpdateJudging(int, const GroupSettings& settings, INoteJudgeQueue* queue) {
    if (!settings.judged || IsQueued() || queue == nullptr) {
        return;
    }
    queue->EnqueueLaneTap({Time() + kDeadlineMs, Time(), lane_, this});
    SetQueued(true);
}

void TrackTapNote::UpdateJudging(int, const GroupSettings& settings, INoteJudgeQueue* queue) {
    if (!settings.judged || IsQueued() || queue == nullptr) {
        return;
    }
    queue->EnqueueTrackTap({Time() + kDeadlineMs, Time(), this});
    SetQueued(true);
}

void CatchNote::UpdateJudging(int, const GroupSettings& settings, INoteJudgeQueue* queue) {
    if (!settings.judged || IsQueued() || queue == nullptr) {
        return;
    }
    queue->EnqueueCatch({Time() + kDeadlineMs, Time(), Track(), this, false, 0});
    SetQueued(true);
}

void LaneTapNote::UpdateDisplay(double position,
                                int time_ms,
                                const GroupSettings&,
                                INotePresenter& presenter) {
    presenter.Display(*this, position, time_ms);
}

void TrackTapNote::UpdateDisplay(double position,
                                 int time_ms,
                                 const GroupSettings&,
                                 INotePresenter& presenter) {
    presenter.Display(*this, position, time_ms);
}

void CatchNote::UpdateDisplay(double position, int time_ms, const GroupSettings&, INotePresenter& presenter) {
    presenter.Display(*this, position, time_ms);
}

void LaneTapNote::Restart(int time_ms) {
    RestartJudgement(Time(), time_ms);
    Despawn();
}

void TrackTapNote::Restart(int time_ms) {
    RestartJudgement(Time(), time_ms);
    Despawn();
}

void CatchNote::Restart(int time_ms) {
    RestartJudgement(Time(), time_ms);
    Despawn();
}

}  // namespace Lumivane::Gameplay::Notes

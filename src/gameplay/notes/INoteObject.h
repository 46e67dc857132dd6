#pragma once

// The per-frame and per-seek operations that the time-indexed collections drive on every note kind
// they hold. Time, Position and RecomputePosition come with the note's VisualObject base. Main
// thread only.

#include "gameplay/notes/GroupSettings.h"

namespace Lumivane::Gameplay::Notes {

class INotePresenter;
class INoteJudgeQueue;

class INoteObject {
  public:
    virtual ~INoteObject() = default;

    // Asks the presenter to place the note for chart time t at the group's scroll position.
    virtual void UpdateDisplay(double position,
                               int time_ms,
                               const GroupSettings& settings,
                               INotePresenter& presenter) = 0;
    // Registers the note with the judgement queues once it is due; nothing while the group is not
    // judged or no queue is given.
    virtual void UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) = 0;
    // Settles judgement and display state for a play that continues from t: what lies before t
    // counts as perfectly hit.
    virtual void Restart(int time_ms) = 0;
    // Gives back every view the note holds.
    virtual void Clear() = 0;
};

}  // namespace Lumivane::Gameplay::Notes

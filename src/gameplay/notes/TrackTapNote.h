/*
 * Joins scroll position, placement across a track and judgement in one note, which is queued for
 * judging only while not yet queued and is despawned by both restart and clear.
 */
#pragma once

// A tap placed across a moving track. Main thread only.

#include "gameplay/notes/INoteObject.h"
#include "gameplay/notes/JudgedNote.h"
#include "gameplay/notes/TrackPlaced.h"
#include "gameplay/notes/VisualObject.h"

namespace Lumivane::Gameplay::Notes {

class TrackTapNote : public VisualObject, public INoteObject, public TrackPlaced, public JudgedNote {
  public:
    // Added to the note's time when it is queued: a note at 1000 ms gets 1150.
    static constexpr int kDeadlineMs = 150;

    TrackTapNote() : JudgedNote(JudgeTypes::Precise) {}

    void UpdateDisplay(double position,
                       int time_ms,
                       const GroupSettings& settings,
                       INotePresenter& presenter) override;
    void UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) override;
    void Restart(int time_ms) override;
    void Clear() override { Despawn(); }
};

}  // namespace Lumivane::Gameplay::Notes

#pragma once

// A tap on one of the four lanes. Main thread only.

#include "gameplay/notes/INoteObject.h"
#include "gameplay/notes/JudgedNote.h"
#include "gameplay/notes/VisualObject.h"

namespace Lumivane::Gameplay::Notes {

class LaneTapNote : public VisualObject, public INoteObject, public JudgedNote {
  public:
    // Judged at most this long after its time.
    static constexpr int kDeadlineMs = 150;

    LaneTapNote() : JudgedNote(JudgeTypes::Precise) {}

    int Lane() const { return lane_; }
    void SetLane(int lane) { lane_ = lane; }

    void UpdateDisplay(double position,
                       int time_ms,
                       const GroupSettings& settings,
                       INotePresenter& presenter) override;
    void UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) override;
    void Restart(int time_ms) override;
    void Clear() override { Despawn(); }

  private:
    int lane_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes

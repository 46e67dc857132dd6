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
    // Also the written lane, unless SetWrittenLane follows.
    void SetLane(int lane) {
        lane_ = lane;
        written_lane_ = lane;
    }
    // The lane as its chart text wrote it, before the reader kept its low eight bits; for messages.
    int WrittenLane() const { return written_lane_; }
    void SetWrittenLane(int lane) { written_lane_ = lane; }

    void UpdateDisplay(double position,
                       int time_ms,
                       const GroupSettings& settings,
                       INotePresenter& presenter) override;
    void UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) override;
    void Restart(int time_ms) override;
    void Clear() override { Despawn(); }

  private:
    int lane_ = 0;
    int written_lane_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes

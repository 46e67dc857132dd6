#pragma once

// The grade and queued flag of a note that is judged on its own (taps, catches, hook endings):
// queued means the note has been handed to the judgement queues. Main thread only.

#include "gameplay/notes/JudgeTypes.h"

namespace Lumivane::Gameplay::Notes {

class JudgedNote {
  public:
    using JudgeTypes = Judgement::JudgeTypes;

    bool IsJudged() const { return grade_ != JudgeTypes::UnJudged; }
    JudgeTypes Grade() const { return grade_; }
    void SetGrade(JudgeTypes grade) { grade_ = grade; }
    bool IsQueued() const { return queued_; }
    void SetQueued(bool queued) { queued_ = queued; }

  protected:
    explicit JudgedNote(JudgeTypes grade) : grade_(grade) {}

    // The restart rule of every single-time note: before t it counts as hit and is never queued.
    void RestartJudgement(int time_ms, int restart_ms) {
        queued_ = time_ms < restart_ms;
        grade_ = queued_ ? JudgeTypes::Precise : JudgeTypes::UnJudged;
    }

  private:
    JudgeTypes grade_;
    bool queued_ = false;
};

}  // namespace Lumivane::Gameplay::Notes

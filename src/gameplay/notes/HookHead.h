#pragma once

// The start of a hook segment: graded when the finger lands in its lane, never scored. Main thread
// only.

#include "gameplay/notes/HookStates.h"
#include "gameplay/notes/VisualObject.h"

namespace Lumivane::Gameplay::Notes {

class HookHead : public VisualObject {
  public:
    int Lane() const { return lane_; }
    void SetLane(int lane) { lane_ = lane; }
    HookHeadJudgeState State() const { return state_; }
    HookJudgeResult Result() const { return result_; }
    bool IsJudged() const { return state_ == HookHeadJudgeState::Judged; }
    bool IsSuccess() const { return IsJudged() && result_ == HookJudgeResult::Success; }

    void Judge(bool success) {
        state_ = HookHeadJudgeState::Judged;
        result_ = success ? HookJudgeResult::Success : HookJudgeResult::Error;
    }
    // Before t it counts as hit; otherwise it waits for its touch.
    void Restart(bool passed) {
        state_ = passed ? HookHeadJudgeState::Judged : HookHeadJudgeState::Pristine;
        result_ = passed ? HookJudgeResult::Success : HookJudgeResult::None;
    }

  private:
    int lane_ = 0;
    HookHeadJudgeState state_ = HookHeadJudgeState::Pristine;
    HookJudgeResult result_ = HookJudgeResult::None;
};

}  // namespace Lumivane::Gameplay::Notes

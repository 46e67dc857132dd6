/*
 * Moves a node from Pristine through Pending to Judged, keeping state, result and grade in step; a
 * restart sets all three at once.
 */
#include "gameplay/notes/SlideNode.h"

namespace Lumivane::Gameplay::Notes {

void SlideNode::MarkPending() {
    // A node already pending or judged is left alone, so a settled result cannot fall back to
    // Pending.
    if (state_ != SlideNodeJudgeState::Pristine) {
        return;
    }
    state_ = SlideNodeJudgeState::Pending;
    result_ = SlideJudgeResult::None;
    grade_ = JudgeTypes::UnJudged;
}

void SlideNode::Judge(bool success) {
    state_ = SlideNodeJudgeState::Judged;
    result_ = success ? SlideJudgeResult::Success : SlideJudgeResult::Error;
    grade_ = success ? JudgeTypes::Precise : JudgeTypes::Error;
    if (success) {
        Despawn();
    }
}

void SlideNode::Restart(int time_ms) {
    // The comparison is strict: a node exactly at the restart time stays Pristine and can be
    // judged.
    const bool passed = Time() < time_ms;
    state_ = passed ? SlideNodeJudgeState::Judged : SlideNodeJudgeState::Pristine;
    result_ = passed ? SlideJudgeResult::Success : SlideJudgeResult::None;
    grade_ = passed ? JudgeTypes::Precise : JudgeTypes::UnJudged;
    Despawn();
}

}  // namespace Lumivane::Gameplay::Notes

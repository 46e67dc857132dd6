/*
 * Moves a hook's ending through Pristine, Pending, Activated and Judged and keeps its highlight in
 * step until it is judged. The chain is not told from here, so HookJudge calls Refresh after
 * Judge.
 */
#include "gameplay/notes/HookEnding.h"

namespace Lumivane::Gameplay::Notes {

void HookEnding::SetLanes(int start_lane, int end_lane) {
    start_lane_ = start_lane;
    end_lane_ = end_lane;
    type_ = start_lane == end_lane ? HookEndingType::End : HookEndingType::EndFlick;
}

void HookEnding::MarkPending() {
    if (state_ != HookEndingJudgeState::Pristine) {
        return;
    }
    state_ = HookEndingJudgeState::Pending;
    result_ = HookJudgeResult::None;
    SetGrade(JudgeTypes::UnJudged);
    highlight_ = HookHighlightState::Detached;
}

void HookEnding::Activate() {
    // Touch ticks repeat this call while a pointer is held, so an ending already activated is
    // accepted; a pristine or judged one is left alone.
    if (state_ != HookEndingJudgeState::Pending && state_ != HookEndingJudgeState::Activated) {
        return;
    }
    state_ = HookEndingJudgeState::Activated;
    highlight_ = HookHighlightState::Attached;
}

void HookEnding::Deactivate() {
    if (state_ != HookEndingJudgeState::Activated) {
        return;
    }
    state_ = HookEndingJudgeState::Pending;
    highlight_ = HookHighlightState::Detached;
}

void HookEnding::Judge(bool success) {
    dismissed_ = false;
    state_ = HookEndingJudgeState::Judged;
    result_ = success ? HookJudgeResult::Success : HookJudgeResult::Error;
    SetGrade(success ? JudgeTypes::Precise : JudgeTypes::Error);
    if (success) {
        Despawn();
    }
}

void HookEnding::Restart(int time_ms) {
    dismissed_ = false;
    // For an ending at 1000, a restart at 1200 already grades it Precise but leaves it unqueued,
    // as 1400 is not below 1200; from 1401 it is queued too. A restart at exactly 1000 leaves it
    // unjudged.
    SetQueued(Time() + kLateMs < time_ms);
    if (Time() < time_ms) {
        state_ = HookEndingJudgeState::Judged;
        result_ = HookJudgeResult::Success;
        SetGrade(JudgeTypes::Precise);
    } else {
        state_ = HookEndingJudgeState::Pristine;
        result_ = HookJudgeResult::None;
        SetGrade(JudgeTypes::UnJudged);
        highlight_ = HookHighlightState::BeforeAttached;
    }
    Despawn();
}

}  // namespace Lumivane::Gameplay::Notes

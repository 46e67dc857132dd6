/*
 * Carries one hook segment through scrolling, display, judging and seeking. A judging pass first
 * gives the segment's judge the current time, then registers the segment once in the hook queue.
 * Body changes, whether from SetBody or from a seek, are followed by a refresh of the shared chain
 * state when there is one.
 */
#include "gameplay/notes/HookNote.h"

#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/ILongNoteReports.h"
#include "gameplay/notes/INoteJudgeQueue.h"
#include "gameplay/notes/INotePresenter.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Notes {

void HookNote::SetBody(HookBodyJudgeState state, int since_ms, int grace_length_ms) {
    // The last argument is true for Grace alone, so storing any other state clears the grace
    // window.
    body_.Set(state, since_ms, grace_length_ms, state == HookBodyJudgeState::Grace);
    if (chain_state_ != nullptr) {
        chain_state_->Refresh(*this);
    }
}

HookHighlightState HookNote::BodyHighlight() const {
    switch (body_.Get()) {
        case HookBodyJudgeState::Default:
            return HookHighlightState::BeforeAttached;
        case HookBodyJudgeState::Active:
            return HookHighlightState::Attached;
        case HookBodyJudgeState::Grace:
            return HookHighlightState::Detached;
        case HookBodyJudgeState::Failed:
            return HookHighlightState::LostFocus;
    }
    return HookHighlightState::Null;
}

float HookNote::WorldLength() const {
    return Runtime::LaneGeometry::TimeToDistance(EndPosition() - Position());
}

void HookNote::RecomputePosition(const IScrollTimeline& timeline) {
    head_.RecomputePosition(timeline);
    LongVisualObject::RecomputePosition(timeline);
    ending_.RecomputePosition(timeline);
}

void HookNote::UpdateDisplay(double position, int time_ms, const GroupSettings&, INotePresenter& presenter) {
    presenter.Display(*this, position, time_ms);
}

void HookNote::UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) {
    if (!settings.judged || queue == nullptr) {
        return;
    }
    // Comes before the queued check, so the judge keeps receiving the time after the segment is
    // registered.
    if (ILongNoteReports* reports = queue->LongNoteReports(); reports != nullptr && judge_ != nullptr) {
        judge_->TimeUpdate(time_ms, queue->JudgesAutomatically(), *reports);
    }
    if (queued_) {
        return;
    }
    // A hook from 1000 to 3000 can register from 600 to 3400, both ends included.
    if (Time() - kRegisterEarlyMs <= time_ms && time_ms <= EndTime() + kRegisterLateMs) {
        queue->EnqueueHook({WindowStart(), WindowEnd(), Time(), this});
        queued_ = true;
    }
}

void HookNote::Restart(int time_ms) {
    if (judge_ != nullptr) {
        judge_->Restart();
    }
    // Once the registration window has passed, the hook counts as queued, which keeps
    // UpdateJudging from enqueuing it.
    queued_ = EndTime() + kRegisterLateMs < time_ms;
    head_.Restart(head_.Time() + kHeadWindowMs < time_ms);
    // For a hook from 1000 to 3000, a seek to 2000 resumes as Active since 2000, while a seek to
    // 1100 is still within the head window and leaves Default.
    if (Time() + kHeadWindowMs < time_ms && EndTime() >= time_ms) {
        body_.Reset(HookBodyJudgeState::Active, time_ms);
    } else {
        body_.Reset(HookBodyJudgeState::Default, 0);
    }
    dismissed_ = false;
    Despawn();
    ending_.Restart(time_ms);
    if (chain_state_ != nullptr) {
        chain_state_->Refresh(*this);
    }
}

void HookNote::Clear() {
    Despawn();
    ending_.Despawn();
}

}  // namespace Lumivane::Gameplay::Notes

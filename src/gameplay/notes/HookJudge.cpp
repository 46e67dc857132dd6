/*
 * Judges one hook segment from two sides: TimeUpdate handles what the passing of time decides,
 * while TouchUpdate or AutoUpdate handles what the player does. They meet in the states of the
 * head, body and ending and in flicked_, which an early flick sets and TimeUpdate pays out at the
 * end time. A flick ending must first be made pending by TimeUpdate, because HandleFlick ignores a
 * pristine one.
 */
#include "gameplay/notes/HookJudge.h"

#include <algorithm>

#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"
#include "gameplay/notes/ILongNoteReports.h"

namespace Lumivane::Gameplay::Notes {

namespace {

bool Alive(HookBodyJudgeState state) {
    return state == HookBodyJudgeState::Active || state == HookBodyJudgeState::Grace;
}

}  // namespace

void HookJudge::ActivateBody(int t) {
    HookNote& hook = *hook_;
    // A failed body cannot be picked up again, so a late touch neither moves the chain's attach
    // time nor dismisses anything.
    if (hook.BodyState() == HookBodyJudgeState::Failed) {
        return;
    }
    if (HookChainState* chain = hook.ChainState()) {
        chain->SetAttachTime(t);
        chain->Dismiss();
    }
    hook.SetBody(HookBodyJudgeState::Active, t, 0);
}

void HookJudge::BodyGrace(int t) {
    // Only a held body enters grace. Repeated ticks without a finger therefore do not restart the
    // 750 ms.
    if (hook_->BodyState() == HookBodyJudgeState::Active) {
        hook_->SetBody(HookBodyJudgeState::Grace, t, kGraceMs);
    }
}

void HookJudge::BodyFail(int t) {
    hook_->SetBody(HookBodyJudgeState::Failed, t, 0);
}

void HookJudge::ProgressEffects(int now_ms, ILongNoteReports& reports) {
    if (hook_->Time() <= now_ms && now_ms <= hook_->EndTime()) {
        reports.HookProgress(*hook_, now_ms);
    }
}

void HookJudge::JudgeEnding(bool success, int t, ILongNoteReports& reports) {
    HookEnding& ending = hook_->Ending();
    // The first judgement stands, so each ending is reported once per run even when several rules
    // apply. The chain is refreshed before the report, so that listeners find its counts up to
    // date.
    if (ending.IsEndingJudged()) {
        return;
    }
    ending.Judge(success);
    if (HookChainState* chain = hook_->ChainState()) {
        chain->Refresh(*hook_);
    }
    reports.HookEndingJudged(*hook_, t);
}

bool HookJudge::IsHeld(int id) const {
    return std::find(held_ids_.begin(), held_ids_.end(), id) != held_ids_.end();
}

void HookJudge::TimeUpdate(int t, bool automatic, ILongNoteReports& reports) {
    if (hook_ == nullptr || t == last_time_) {
        return;
    }
    last_time_ = t;
    HookNote& hook = *hook_;
    HookEnding& ending = hook.Ending();
    const int end = hook.EndTime();
    // A head never landed fails the whole segment, whatever its ending did.
    if (!automatic && hook.Head().State() == HookHeadJudgeState::Pristine &&
        t > hook.Time() + kHeadWindowMs) {
        // A head at 1000 can still be landed at 1125 and fails from 1126. There is no return here
        // because the check below stops on the ending just judged.
        hook.Head().Judge(false);
        BodyFail(t);
        JudgeEnding(false, t, reports);
    }
    if (ending.IsEndingJudged()) {
        return;
    }
    if (!automatic && hook.BodyState() == HookBodyJudgeState::Grace && t > hook.GraceEnd()) {
        BodyFail(t);
        JudgeEnding(false, t, reports);
        return;
    }
    const bool flick = ending.Type() == HookEndingType::EndFlick;
    // With an end at 5000 the ending turns pending from 4800, provided the body is held or in
    // grace.
    if (flick && ending.State() == HookEndingJudgeState::Pristine && Alive(hook.BodyState()) &&
        t >= end - kPendingBeforeEndMs) {
        ending.MarkPending();
    }
    if (flicked_ && t >= end) {
        JudgeEnding(true, t, reports);
        return;
    }
    // A plain ending succeeds if the body is alive, and grace counts as alive. A pristine head
    // holds the verdict back: on a hook from 1000 to 1050 the head may still be landed until 1125.
    if (!flick && t >= end && hook.Head().State() != HookHeadJudgeState::Pristine) {
        JudgeEnding(Alive(hook.BodyState()), t, reports);
        return;
    }
    // With an end at 5000, a flick at 5400 still counts and the miss comes from 5401.
    if (!automatic && flick && !flicked_ && t > end + kFlickAfterEndMs) {
        JudgeEnding(false, t, reports);
        BodyFail(t);
    }
}

void HookJudge::TouchUpdate(int now_ms, std::span<const TouchPoint> points, ILongNoteReports& reports) {
    if (hook_ == nullptr) {
        return;
    }
    HookNote& hook = *hook_;
    if (now_ms < hook.WindowStart() || now_ms > hook.WindowEnd()) {
        return;
    }
    // Any pointer that is not up counts, so a finger already resting in the start lane lands the
    // head without a new press.
    const bool pressed = std::any_of(points.begin(), points.end(), [&](const TouchPoint& point) {
        return point.phase != InputPhase::Up && point.lane == hook.StartLane();
    });
    if (hook.Head().State() == HookHeadJudgeState::Pristine && hook.Time() - kHeadWindowMs <= now_ms &&
        now_ms <= hook.Time() + kHeadWindowMs && pressed) {
        hook.Head().Judge(true);
        ActivateBody(now_ms);
    }
    // Runs right after the head lands, so the same tick can already report progress; for a head
    // landed early, ProgressEffects waits until the hook's own time.
    if (!hook.Ending().IsEndingJudged()) {
        switch (hook.BodyState()) {
            case HookBodyJudgeState::Active:
                if (pressed) {
                    ProgressEffects(now_ms, reports);
                } else {
                    BodyGrace(now_ms);
                }
                break;
            case HookBodyJudgeState::Grace:
                if (pressed) {
                    ActivateBody(now_ms);
                    ProgressEffects(now_ms, reports);
                }
                break;
            default:
                break;
        }
    }
    HandleFlick(now_ms, points, reports);
}

void HookJudge::HandleFlick(int now_ms, std::span<const TouchPoint> points, ILongNoteReports& reports) {
    HookNote& hook = *hook_;
    HookEnding& ending = hook.Ending();
    if (ending.Type() != HookEndingType::EndFlick || ending.IsEndingJudged() || flicked_ ||
        ending.State() == HookEndingJudgeState::Pristine) {
        return;
    }
    const int end = hook.EndTime();
    // For an end at 5000, pointers are picked up in the start lane from 4800 to 5100, but may
    // reach the end lane until 5400.
    const bool in_detect = end - kPendingBeforeEndMs <= now_ms && now_ms <= end + kDetectAfterEndMs;
    const bool in_flick = end - kPendingBeforeEndMs <= now_ms && now_ms <= end + kFlickAfterEndMs;
    if (in_detect) {
        for (const TouchPoint& point : points) {
            // A pointer stays in the list after it leaves the lane; that is how its arrival in the
            // end lane is recognised as a flick.
            if (point.phase != InputPhase::Up && point.lane == hook.StartLane() && !IsHeld(point.id)) {
                held_ids_.push_back(point.id);
            }
        }
        if (!held_ids_.empty()) {
            ending.Activate();
        }
    }
    if (ending.State() != HookEndingJudgeState::Activated) {
        return;
    }
    if (in_flick) {
        const bool moved = std::any_of(points.begin(), points.end(), [&](const TouchPoint& point) {
            return point.phase != InputPhase::Up && point.lane == hook.EndLane() && IsHeld(point.id);
        });
        if (moved) {
            // Flicked early, the success waits for the end time (the per-time update gives it).
            if (end > now_ms) {
                flicked_ = true;
            } else {
                JudgeEnding(true, now_ms, reports);
            }
            return;
        }
    }
    const bool still_held = std::any_of(points.begin(), points.end(), [&](const TouchPoint& point) {
        return point.phase != InputPhase::Up && IsHeld(point.id);
    });
    // Once no remembered pointer is down the list must be emptied, or the next tick would activate
    // the ending with no finger there. A new finger can still be picked up while detection lasts.
    if (!still_held) {
        held_ids_.clear();
        ending.Deactivate();
    }
}

void HookJudge::AutoUpdate(int now_ms, ILongNoteReports& reports) {
    if (hook_ == nullptr || hook_->Time() > now_ms) {
        return;
    }
    HookNote& hook = *hook_;
    if (hook.Head().State() == HookHeadJudgeState::Pristine) {
        hook.Head().Judge(true);
        ActivateBody(now_ms);
    }
    // Covers a head that was judged without its body being held, as after a restart past the head.
    // An active body is left out, so the attach time is not rewritten on each tick.
    if (hook.BodyState() == HookBodyJudgeState::Default || hook.BodyState() == HookBodyJudgeState::Grace) {
        ActivateBody(now_ms);
    }
    if (hook.Ending().IsEndingJudged()) {
        return;
    }
    // One long frame can do everything: for a hook from 1000 to 1200, a first tick at 1300 lands
    // the head, holds the body and succeeds the ending.
    if (hook.EndTime() > now_ms) {
        ProgressEffects(now_ms, reports);
    } else {
        JudgeEnding(true, now_ms, reports);
    }
}

void HookJudge::Restart() {
    held_ids_.clear();
    // Without this reset, a replay starting at the last judged time would have its first
    // TimeUpdate skipped as a repeat.
    last_time_ = std::numeric_limits<int>::min();
    flicked_ = false;
    if (hook_ != nullptr && hook_->ChainState() != nullptr) {
        hook_->ChainState()->SetAttachTime(0);
    }
}

}  // namespace Lumivane::Gameplay::Notes

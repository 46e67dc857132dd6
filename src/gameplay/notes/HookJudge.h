#pragma once

// The judging state machine of one hook segment, created with the segment and bound to it: it
// grades the head when a finger lands in the start lane, follows the body while the finger stays
// there (750 ms of grace after a release) and grades the ending, which for a flick ending needs a
// held pointer to move from the start lane into the end lane. Heads are never scored; endings
// report to combo, score and effects after their grade is stored. Main thread only.

#include <limits>
#include <span>
#include <vector>

#include "gameplay/notes/TouchPoint.h"

namespace Lumivane::Gameplay::Notes {

class HookNote;
class ILongNoteReports;

class HookJudge {
  public:
    static constexpr int kHeadWindowMs = 125;
    static constexpr int kGraceMs = 750;
    static constexpr int kPendingBeforeEndMs = 200;
    static constexpr int kDetectAfterEndMs = 100;
    static constexpr int kFlickAfterEndMs = 400;

    HookJudge() { held_ids_.reserve(4); }

    HookNote* Hook() const { return hook_; }
    // Links both ways: this judge's hook and the hook's judge.
    void Bind(HookNote& hook) { hook_ = &hook; }
    // Chart time of the last per-time update; the smallest int before the first.
    int LastTime() const { return last_time_; }
    bool Flicked() const { return flicked_; }

    // The judging pass's update, once per distinct chart time: misses, grace expiry and endings.
    // Under the automatic player nothing is missed: it lands the head and the ending in the tick
    // that follows, even when a long frame has stepped past the head's or the flick's window.
    void TimeUpdate(int t, bool automatic, ILongNoteReports& reports);
    // The touch tick inside the hook's window.
    void TouchUpdate(int now_ms, std::span<const TouchPoint> points, ILongNoteReports& reports);
    // The automatic player: holds the hook from its time and succeeds its ending.
    void AutoUpdate(int now_ms, ILongNoteReports& reports);
    // Forgets the held pointers, the last update and the flick, and the chain's attach time.
    void Restart();

  private:
    void ActivateBody(int t);
    void BodyGrace(int t);
    void BodyFail(int t);
    void ProgressEffects(int now_ms, ILongNoteReports& reports);
    void JudgeEnding(bool success, int t, ILongNoteReports& reports);
    void HandleFlick(int now_ms, std::span<const TouchPoint> points, ILongNoteReports& reports);
    bool IsHeld(int id) const;

    HookNote* hook_ = nullptr;  // The segment that owns this judge.
    std::vector<int> held_ids_;
    int last_time_ = std::numeric_limits<int>::min();
    bool flicked_ = false;
};

}  // namespace Lumivane::Gameplay::Notes

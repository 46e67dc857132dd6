#pragma once

// One segment of a hook: a head held in its start lane from time to end time, ending in its end lane.
// The segment owns its head, ending and judge; segments of one HOOK statement share a chain state
// owned by their chain. Main thread only.

#include <memory>

#include "gameplay/notes/HookEnding.h"
#include "gameplay/notes/HookHead.h"
#include "gameplay/notes/HookJudge.h"
#include "gameplay/notes/HookStates.h"
#include "gameplay/notes/INoteObject.h"
#include "gameplay/notes/LongNoteDrawRecords.h"
#include "gameplay/notes/NoteBody.h"
#include "gameplay/notes/VisualObject.h"

namespace Lumivane::Gameplay::Notes {

class HookChainState;

class HookNote : public LongVisualObject, public INoteObject {
  public:
    // Registered for judging from this long before its time to this long after its end.
    static constexpr int kRegisterEarlyMs = 400;
    static constexpr int kRegisterLateMs = 400;
    static constexpr int kWindowEarlyMs = 200;
    static constexpr int kHeadWindowMs = 125;

    HookHead& Head() { return head_; }
    const HookHead& Head() const { return head_; }
    HookEnding& Ending() { return ending_; }
    const HookEnding& Ending() const { return ending_; }
    HookJudge* Judge() const { return judge_.get(); }
    void SetJudge(std::unique_ptr<HookJudge> judge) { judge_ = std::move(judge); }
    HookChainState* ChainState() const { return chain_state_; }
    // index: the segment's place in the chain.
    void SetChainState(HookChainState* state, int index) {
        chain_state_ = state;
        chain_index_ = index;
    }
    int ChainIndex() const { return chain_index_; }
    // The ending of the chain's previous segment, or null for the first.
    HookEnding* PreviousEnding() const { return previous_ending_; }
    void SetPreviousEnding(HookEnding* ending) { previous_ending_ = ending; }

    int StartLane() const { return start_lane_; }
    int EndLane() const { return end_lane_; }
    // Also the written lanes, unless SetWrittenLanes follows.
    void SetLanes(int start_lane, int end_lane) {
        start_lane_ = start_lane;
        end_lane_ = end_lane;
        written_start_lane_ = start_lane;
        written_end_lane_ = end_lane;
    }
    // The lanes as the chart text wrote them, before the reader kept their low eight bits; for messages.
    int WrittenStartLane() const { return written_start_lane_; }
    int WrittenEndLane() const { return written_end_lane_; }
    void SetWrittenLanes(int start_lane, int end_lane) {
        written_start_lane_ = start_lane;
        written_end_lane_ = end_lane;
    }
    int ChainOrdinal() const { return chain_ordinal_; }
    void SetChainOrdinal(int ordinal) { chain_ordinal_ = ordinal; }
    bool IsQueued() const { return queued_; }
    void SetQueued(bool queued) { queued_ = queued; }
    bool Dismissed() const { return dismissed_; }
    void SetDismissed(bool dismissed) { dismissed_ = dismissed; }

    HookBodyJudgeState BodyState() const { return body_.Get(); }
    int BodySince() const { return body_.Since(); }
    int GraceStart() const { return body_.GraceStart(); }
    int GraceEnd() const { return body_.GraceEnd(); }
    // Stores the body state from `since` ms; a grace state also opens [since, since + grace length].
    void SetBody(HookBodyJudgeState state, int since_ms, int grace_length_ms);
    // The highlight this segment shows on its own.
    HookHighlightState BodyHighlight() const;

    int WindowStart() const { return Time() - kWindowEarlyMs; }
    int WindowEnd() const { return EndTime() + kRegisterLateMs; }
    // World length of the body at the current note speed.
    float WorldLength() const;

    // Written by the note visuals while shown; read by the long-note batch.
    HookBodyRecord& Body() { return hook_body_; }
    const HookBodyRecord& Body() const { return hook_body_; }

    bool AnyViewShown() const override { return IsVisible() || ending_.IsVisible(); }
    void RecomputePosition(const IScrollTimeline& timeline) override;
    void UpdateDisplay(double position,
                       int time_ms,
                       const GroupSettings& settings,
                       INotePresenter& presenter) override;
    void UpdateJudging(int time_ms, const GroupSettings& settings, INoteJudgeQueue* queue) override;
    void Restart(int time_ms) override;
    // Gives back the body's registration and the ending's view.
    void Clear() override;

  private:
    HookHead head_;
    HookEnding ending_;
    std::unique_ptr<HookJudge> judge_;
    HookChainState* chain_state_ = nullptr;  // Owned by the chart's hook chain.
    HookEnding* previous_ending_ = nullptr;  // Owned by the previous segment of the same chain.
    int start_lane_ = 0;
    int end_lane_ = 0;
    int written_start_lane_ = 0;
    int written_end_lane_ = 0;
    int chain_ordinal_ = 0;
    int chain_index_ = -1;
    bool queued_ = false;
    bool dismissed_ = false;
    NoteBody<HookBodyJudgeState> body_;
    HookBodyRecord hook_body_;
};

}  // namespace Lumivane::Gameplay::Notes

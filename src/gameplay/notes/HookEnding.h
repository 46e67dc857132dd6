#pragma once

// The end of a hook segment, the part of a hook that is scored: reached with the finger still held,
// or flicked into the end lane when the lanes differ. Main thread only.

#include "gameplay/notes/HookStates.h"
#include "gameplay/notes/JudgedNote.h"
#include "gameplay/notes/VisualObject.h"

namespace Lumivane::Gameplay::Notes {

class HookChainState;

class HookEnding : public VisualObject, public JudgedNote {
  public:
    // Judging keeps an ending registered this long after its time.
    static constexpr int kLateMs = 400;

    HookEnding() : JudgedNote(JudgeTypes::UnJudged) {}

    int StartLane() const { return start_lane_; }
    int EndLane() const { return end_lane_; }
    // Also sets the type: a flick ending when the lanes differ.
    void SetLanes(int start_lane, int end_lane);
    int ChainOrdinal() const { return chain_ordinal_; }
    void SetChainOrdinal(int ordinal) { chain_ordinal_ = ordinal; }
    HookEndingType Type() const { return type_; }
    bool IsLastOfChain() const { return last_of_chain_; }
    void SetLastOfChain(bool last) { last_of_chain_ = last; }
    bool Dismissed() const { return dismissed_; }
    void SetDismissed(bool dismissed) { dismissed_ = dismissed; }
    HookEndingJudgeState State() const { return state_; }
    HookJudgeResult Result() const { return result_; }
    HookHighlightState Highlight() const { return highlight_; }
    HookChainState* ChainState() const { return chain_state_; }
    void SetChainState(HookChainState* state) { chain_state_ = state; }
    bool IsEndingJudged() const { return state_ == HookEndingJudgeState::Judged; }
    bool IsSuccess() const { return IsEndingJudged() && result_ == HookJudgeResult::Success; }

    // World size of the node view.
    float NodeSize() const { return type_ == HookEndingType::End ? 0.5205f : 1.25f; }

    void MarkPending();
    void Activate();
    void Deactivate();
    // A successful ending disappears; a failed one stays visible with the judge line.
    void Judge(bool success);

    void Restart(int time_ms);
    void Clear() { Despawn(); }

  private:
    int start_lane_ = 0;
    int end_lane_ = 0;
    int chain_ordinal_ = 0;
    HookEndingType type_ = HookEndingType::End;
    bool last_of_chain_ = false;
    bool dismissed_ = false;
    HookEndingJudgeState state_ = HookEndingJudgeState::Pristine;
    HookJudgeResult result_ = HookJudgeResult::None;
    HookHighlightState highlight_ = HookHighlightState::BeforeAttached;
    HookChainState* chain_state_ = nullptr;  // Owned by the chart's hook chain.
};

}  // namespace Lumivane::Gameplay::Notes

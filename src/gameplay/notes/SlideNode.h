#pragma once

// A node of a slide chain: the chain's two tips and the mid nodes between its segments. Each node is
// graded on its own when the slide reaches it. Main thread only.

#include "gameplay/notes/JudgeTypes.h"
#include "gameplay/notes/SlideStates.h"
#include "gameplay/notes/TrackPlaced.h"
#include "gameplay/notes/VisualObject.h"

namespace Lumivane::Gameplay::Notes {

class SlideChainJudge;

class SlideNode : public VisualObject, public TrackPlaced {
  public:
    using JudgeTypes = Judgement::JudgeTypes;

    SlideNodeType Type() const { return type_; }
    void SetType(SlideNodeType type) { type_ = type; }
    SlideChainJudge* ChainJudge() const { return chain_judge_; }
    void SetChainJudge(SlideChainJudge* judge) { chain_judge_ = judge; }
    SlideNodeJudgeState State() const { return state_; }
    SlideJudgeResult Result() const { return result_; }
    JudgeTypes Grade() const { return grade_; }
    bool IsJudged() const { return state_ == SlideNodeJudgeState::Judged; }
    bool IsPending() const { return state_ == SlideNodeJudgeState::Pending; }
    bool IsSuccess() const { return IsJudged() && result_ == SlideJudgeResult::Success; }

    void MarkPending();
    // A successful node disappears; a missed one stays drawn as missed.
    void Judge(bool success);
    // Before t it counts as hit.
    void Restart(int time_ms);
    void Clear() { Despawn(); }

  private:
    SlideNodeType type_ = SlideNodeType::Mid;
    SlideChainJudge* chain_judge_ = nullptr;  // Owned by the chart's slide chain.
    SlideNodeJudgeState state_ = SlideNodeJudgeState::Pristine;
    SlideJudgeResult result_ = SlideJudgeResult::None;
    JudgeTypes grade_ = JudgeTypes::UnJudged;
};

}  // namespace Lumivane::Gameplay::Notes

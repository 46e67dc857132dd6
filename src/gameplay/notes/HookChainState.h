#pragma once

// What the segments of one HOOK statement share: one highlight for the whole chain and the time it
// was last attached. Owned by the chain; links every segment and its ending to itself. The segments
// report their changes (Refresh), so that the chain's answers cost the same for ten segments or a
// hundred thousand. Main thread only.

#include <array>
#include <vector>

#include "gameplay/notes/HookStates.h"

namespace Lumivane::Gameplay::Notes {

class HookNote;

class HookChainState {
  public:
    const std::vector<HookNote*>& Hooks() const { return hooks_; }
    void SetHooks(std::vector<HookNote*> hooks);
    // Over the segments whose ending is not judged: attached while any body is held, detached while
    // any is in grace, lost when all have failed, else before attachment.
    HookHighlightState Highlight() const;
    // The last segment in chain order whose body is in grace, or null.
    const HookNote* LastInGrace() const;
    int AttachTime() const { return attach_time_; }
    void SetAttachTime(int time_ms) { attach_time_ = time_ms; }
    // When the chain is held again: failed segments whose ending missed stop being drawn, and so do
    // the missed endings.
    void Dismiss();
    // Called by a segment of this chain after its body state or its ending's judgement changed.
    void Refresh(const HookNote& hook);

  private:
    // A segment as the chain last counted it.
    struct Segment {
        HookBodyJudgeState body = HookBodyJudgeState::Default;
        bool judged = false;
        bool missed = false;
    };

    static Segment Read(const HookNote& hook);
    void Count(int index, const Segment& segment, int sign);

    std::vector<HookNote*> hooks_;  // Owned by the chart's hook chain.
    std::vector<Segment> segments_;
    // Segments whose ending is not judged, per body state.
    std::array<int, 4> open_{};
    // Indices of the segments in grace, and of those whose ending missed that a Dismiss has still to
    // reach (all but the ones it dismissed together with their failed body).
    std::vector<int> grace_;
    std::vector<int> missed_;
    int attach_time_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes

#pragma once

// The judging state shared by the segments of one SLIDE statement, owned by the chain: the segment
// list with its links and what a restart settles. Main thread only.

#include <limits>
#include <optional>
#include <vector>

#include "gameplay/notes/SlideStates.h"

namespace Lumivane::Gameplay::Notes {

class SlideNote;

class SlideChainJudge {
  public:
    const std::vector<SlideNote*>& Segments() const { return segments_; }
    // Takes the chain's segments in order and links each segment and its nodes to this judge.
    void SetSegments(std::vector<SlideNote*> segments);

    SlideHighlightState Highlight() const { return highlight_; }
    int AttachTime() const { return attach_time_; }
    bool WasHeld() const { return was_held_; }
    bool HeadEarly() const { return head_early_; }
    int LastTime() const { return last_time_; }

    // Settles every node and segment for a play continuing from t; a second restart at the same t
    // before any time update does nothing.
    void Restart(int time_ms);

  private:
    std::vector<SlideNote*> segments_;  // Owned by the chain.
    int last_time_ = std::numeric_limits<int>::min();
    std::optional<int> restart_time_;
    bool head_early_ = false;
    SlideHighlightState highlight_ = SlideHighlightState::BeforeAttached;
    bool was_held_ = false;
    int attach_time_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes

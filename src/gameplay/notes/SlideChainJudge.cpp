#include "gameplay/notes/SlideChainJudge.h"

#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"

namespace Lumivane::Gameplay::Notes {

void SlideChainJudge::SetSegments(std::vector<SlideNote*> segments) {
    segments_ = std::move(segments);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        SlideNote* segment = segments_[i];
        segment->SetChainJudge(this);
        segment->SetIndexInChain(static_cast<int>(i));
        segment->StartNode()->SetChainJudge(this);
        segment->EndNode()->SetChainJudge(this);
    }
}

void SlideChainJudge::Restart(int time_ms) {
    const bool updated_since = last_time_ != std::numeric_limits<int>::min();
    if (restart_time_ == time_ms && !updated_since) {
        return;
    }
    restart_time_ = time_ms;
    highlight_ = SlideHighlightState::BeforeAttached;
    attach_time_ = 0;
    was_held_ = false;
    head_early_ = false;
    last_time_ = std::numeric_limits<int>::min();
    bool active = false;
    for (SlideNote* segment : segments_) {
        // The segment restarts its own nodes: the start node with the first segment, every end node.
        segment->RestartSegment(time_ms);
        active = active || segment->BodyState() == SlideBodyJudgeState::Active;
    }
    if (active) {
        highlight_ = SlideHighlightState::Attached;
        attach_time_ = time_ms;
        was_held_ = true;
    }
}

}  // namespace Lumivane::Gameplay::Notes

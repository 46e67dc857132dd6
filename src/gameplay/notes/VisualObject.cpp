#include "gameplay/notes/VisualObject.h"

#include "gameplay/notes/INotePresenter.h"
#include "gameplay/notes/IScrollTimeline.h"

namespace Lumivane::Gameplay::Notes {

void VisualObject::Despawn() {
    // Cleared before the call so a presenter that despawns again while releasing finds nothing.
    INotePresenter* presenter = presenter_;
    presenter_ = nullptr;
    if (presenter != nullptr) {
        presenter->Release(*this);
    }
}

void VisualObject::RecomputePosition(const IScrollTimeline& timeline) {
    position_ = timeline.PositionAt(Time());
}

void LongVisualObject::RecomputePosition(const IScrollTimeline& timeline) {
    VisualObject::RecomputePosition(timeline);
    end_position_ = timeline.PositionAt(end_time_);
}

}  // namespace Lumivane::Gameplay::Notes

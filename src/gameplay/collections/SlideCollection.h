#pragma once

// A group's slide segments, judged while their span overlaps [t - 650, t + 325]. Recomputing their
// positions also rebuilds their body polylines. Main thread only.

#include "gameplay/collections/LongObjectCollection.h"
#include "gameplay/notes/SlideNote.h"

namespace Lumivane::Gameplay::Collections {

class SlideCollection : public LongObjectCollection<Notes::SlideNote> {
  public:
    SlideCollection() : LongObjectCollection(650, 325) {}

    void RecomputePositions(const Notes::IScrollTimeline& timeline) override {
        for (Notes::SlideNote* slide : Items()) {
            slide->RecomputePosition(timeline);
            slide->BuildPolyline();
        }
    }
};

}  // namespace Lumivane::Gameplay::Collections

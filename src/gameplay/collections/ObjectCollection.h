#pragma once

// The notes of one kind of a group, in build order, and the per-object operations the group runtime
// drives over them: display, judging, restart and clear. Subclasses add the search structures that
// keep the judging pass to the notes near the current time. Items are owned by the chart. Main
// thread only.

#include <vector>

#include "gameplay/notes/GroupSettings.h"
#include "gameplay/notes/INoteJudgeQueue.h"
#include "gameplay/notes/INotePresenter.h"
#include "gameplay/notes/IScrollTimeline.h"

namespace Lumivane::Gameplay::Collections {

template <class T>
class ObjectCollection {
  public:
    virtual ~ObjectCollection() = default;

    const std::vector<T*>& Items() const { return items_; }

    // Appends the items; positions and indices follow with RecomputePositions and RebuildIndices.
    void Build(const std::vector<T*>& items) { items_.insert(items_.end(), items.begin(), items.end()); }
    virtual void RecomputePositions(const Notes::IScrollTimeline& timeline) {
        for (T* item : items_) {
            item->RecomputePosition(timeline);
        }
    }
    virtual void RebuildIndices() = 0;

    virtual void Display(int time_ms,
                         double position,
                         const Notes::GroupSettings& settings,
                         Notes::INotePresenter& presenter) {
        if (items_.empty() || !settings.displayed) {
            return;
        }
        for (T* item : items_) {
            item->UpdateDisplay(position, time_ms, settings, presenter);
        }
    }
    // Only the notes in the collection's window are visited.
    virtual void Judge(int time_ms, const Notes::GroupSettings& settings, Notes::INoteJudgeQueue* queue) = 0;
    virtual void Restart(int time_ms) {
        for (T* item : items_) {
            item->Restart(time_ms);
        }
    }
    virtual void Clear() {
        for (T* item : items_) {
            item->Clear();
        }
        items_.clear();
    }

  protected:
    ObjectCollection() = default;

  private:
    std::vector<T*> items_;
};

}  // namespace Lumivane::Gameplay::Collections

#pragma once

// The notes of one kind of a group, in build order, and the per-object operations the group runtime
// drives over them: display, judging, restart and clear. Subclasses add the search structures that
// keep the judging pass to the notes near the current time, and the display pass to the notes that
// can be on screen: those near the judgement line in scroll position or in time, and those shown
// after the last pass (so that they are taken down). Every other note's display would change
// nothing, so a frame costs what is on screen, not the chart's length. Items are owned by the chart.
// Main thread only.

#include <algorithm>
#include <vector>

#include "gameplay/notes/GroupSettings.h"
#include "gameplay/notes/INoteJudgeQueue.h"
#include "gameplay/notes/INotePresenter.h"
#include "gameplay/notes/IScrollTimeline.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Collections {

template <class T>
class ObjectCollection {
  public:
    // The display window around the judgement line, in world units behind and ahead of it (beyond
    // the drawn depths -15 to 90) and in ms ahead of the current time.
    static constexpr double kBehindWorld = 25.0;
    static constexpr double kAheadWorld = 100.0;
    static constexpr int kAheadMs = 500;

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
        candidates_.clear();
        const double unit = Runtime::LaneGeometry::TimeToDistance(1.0);
        if (unit > 0.0) {
            // Missed notes scroll on from their own time, a ms per scroll unit, so the time window
            // reaches as far behind as the position window.
            CollectNear(time_ms, position, kBehindWorld / unit, kAheadWorld / unit, kAheadMs, candidates_);
            candidates_.insert(candidates_.end(), shown_.begin(), shown_.end());
            std::sort(candidates_.begin(), candidates_.end());
            candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
        } else {
            for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
                candidates_.push_back(i);
            }
        }
        // In list order, as if every item were visited.
        shown_.clear();
        for (const int index : candidates_) {
            T* item = items_[static_cast<std::size_t>(index)];
            item->UpdateDisplay(position, time_ms, settings, presenter);
            if (item->AnyViewShown()) {
                shown_.push_back(index);
            }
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
        shown_.clear();
        candidates_.clear();
    }

  protected:
    ObjectCollection() = default;

    // Appends the list indices of the items whose scroll position (span) meets [position - behind,
    // position + ahead] or whose time (span) meets [t - behind, t + ahead_ms]; repeats are allowed.
    virtual void CollectNear(int time_ms,
                             double position,
                             double behind,
                             double ahead,
                             int ahead_ms,
                             std::vector<int>& out) = 0;
    // Room for the display pass's lists, so that it never allocates: called by RebuildIndices.
    void ReserveDisplay() {
        candidates_.reserve(items_.size() * 3);
        shown_.reserve(items_.size());
    }

  private:
    std::vector<T*> items_;
    std::vector<int> candidates_;
    // Indices of the items with a view after the last display pass.
    std::vector<int> shown_;
};

}  // namespace Lumivane::Gameplay::Collections

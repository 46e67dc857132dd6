/*
 * Answers the judging and display passes from span trees built over the item list. Two trees refer
 * to the notes themselves; two refer to slots carrying list indices, which the base display pass
 * needs to sort and drop repeats. The trees copy the spans, so RebuildIndices must run after Build
 * and RecomputePositions, and again whenever either changes the notes.
 */
#pragma once

// Notes with a span (hook segments, slide segments, tracks), in interval trees over their time spans
// and their scroll-position spans. The judging pass visits the notes whose time span overlaps
// [t - early, t + late]. Main thread only.

#include <algorithm>
#include <vector>

#include "gameplay/collections/IntervalTree.h"
#include "gameplay/collections/ObjectCollection.h"

namespace Lumivane::Gameplay::Collections {

template <class T>
class LongObjectCollection : public ObjectCollection<T> {
  public:
    int WindowEarlyMs() const { return early_ms_; }
    int WindowLateMs() const { return late_ms_; }
    IntervalTree<T>& TimeTree() { return by_time_; }
    IntervalTree<T>& PositionTree() { return by_position_; }

    void RebuildIndices() override {
        by_time_.Clear();
        by_position_.Clear();
        display_by_time_.Clear();
        display_by_position_.Clear();
        const auto& items = this->Items();
        // Sized before the loop because the display trees keep the addresses of these slots;
        // growing the vector later would leave them dangling.
        slots_.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            T* item = items[i];
            // Ends are put in order because Interval::Make throws when start exceeds end. A note
            // scrolling from position 300 back to 120 is stored as [120, 300].
            const double time = std::min<double>(item->Time(), item->EndTime());
            const double end_time = std::max<double>(item->Time(), item->EndTime());
            const double position = std::min(item->Position(), item->EndPosition());
            const double end_position = std::max(item->Position(), item->EndPosition());
            by_time_.Add(time, end_time, item);
            by_position_.Add(position, end_position, item);
            slots_[i].index = static_cast<int>(i);
            display_by_time_.Add(time, end_time, &slots_[i]);
            display_by_position_.Add(position, end_position, &slots_[i]);
        }
        by_time_.Build();
        by_position_.Build();
        display_by_time_.Build();
        display_by_position_.Build();
        this->ReserveDisplay();
    }

    void Judge(int time_ms, const Notes::GroupSettings& settings, Notes::INoteJudgeQueue* queue) override {
        // Clear empties the list but not the trees, so the empty check also keeps this pass off
        // notes the trees still refer to.
        if (this->Items().empty() || !settings.judged) {
            return;
        }
        // With a window of 600 and 400 at t = 10000 this finds spans meeting [9400, 10400]; a note
        // that ended exactly at 9400 is still visited.
        auto query =
            by_time_.Find(static_cast<double>(time_ms) - early_ms_, static_cast<double>(time_ms) + late_ms_);
        while (query.Next()) {
            query.Item().UpdateJudging(time_ms, settings, queue);
        }
    }

  protected:
    LongObjectCollection(int early_ms, int late_ms) : early_ms_(early_ms), late_ms_(late_ms) {}

    // Each query reports an item at most once, so together with the shown list the candidates fit
    // the three entries per item that ReserveDisplay set aside.
    void CollectNear(int time_ms,
                     double position,
                     double behind,
                     double ahead,
                     int ahead_ms,
                     std::vector<int>& out) override {
        auto near = display_by_position_.Find(position - behind, position + ahead);
        while (near.Next()) {
            out.push_back(near.Item().index);
        }
        auto soon = display_by_time_.Find(time_ms - behind, static_cast<double>(time_ms) + ahead_ms);
        while (soon.Next()) {
            out.push_back(soon.Item().index);
        }
    }

  private:
    // An item's place in the list, as the display trees refer to it.
    struct Slot {
        int index = 0;
    };

    int early_ms_;
    int late_ms_;
    IntervalTree<T> by_time_;
    IntervalTree<T> by_position_;
    std::vector<Slot> slots_;
    IntervalTree<Slot> display_by_time_;
    IntervalTree<Slot> display_by_position_;
};

}  // namespace Lumivane::Gameplay::Collections

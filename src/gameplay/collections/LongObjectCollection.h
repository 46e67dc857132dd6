#pragma once

// Notes with a span (hook segments, slide segments, tracks), in interval trees over their time spans
// and their scroll-position spans. The judging pass visits the notes whose time span overlaps
// [t - early, t + late]. Main thread only.

#include <algorithm>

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
        for (T* item : this->Items()) {
            const double time = item->Time();
            const double end_time = item->EndTime();
            by_time_.Add(std::min(time, end_time), std::max(time, end_time), item);
            by_position_.Add(std::min(item->Position(), item->EndPosition()),
                             std::max(item->Position(), item->EndPosition()), item);
        }
        by_time_.Build();
        by_position_.Build();
    }

    void Judge(int time_ms, const Notes::GroupSettings& settings, Notes::INoteJudgeQueue* queue) override {
        if (this->Items().empty() || !settings.judged) {
            return;
        }
        auto query =
            by_time_.Find(static_cast<double>(time_ms) - early_ms_, static_cast<double>(time_ms) + late_ms_);
        while (query.Next()) {
            query.Item().UpdateJudging(time_ms, settings, queue);
        }
    }

  protected:
    LongObjectCollection(int early_ms, int late_ms) : early_ms_(early_ms), late_ms_(late_ms) {}

  private:
    int early_ms_;
    int late_ms_;
    IntervalTree<T> by_time_;
    IntervalTree<T> by_position_;
};

}  // namespace Lumivane::Gameplay::Collections

#pragma once

// Notes with a single time (lane taps, track taps, catches), indexed by time and by scroll position.
// The judging pass visits the notes within 200 ms of the current time and, so that a long frame never
// loses a note for good, every earlier note that has not been handed to the judgement queues yet.
// Main thread only.

#include "gameplay/collections/ObjectCollection.h"
#include "gameplay/collections/SortedKeyIndex.h"

namespace Lumivane::Gameplay::Collections {

template <class T>
class ShortObjectCollection : public ObjectCollection<T> {
  public:
    static constexpr int kWindowMs = 200;

    const SortedKeyIndex<T, int>& TimeIndex() const { return by_time_; }
    SortedKeyIndex<T, double>& PositionIndex() { return by_position_; }

    void RebuildIndices() override {
        by_time_ = SortedKeyIndex<T, int>(this->Items(), [](const T& item) { return item.Time(); });
        by_position_ =
            SortedKeyIndex<T, double>(this->Items(), [](const T& item) { return item.Position(); });
        first_unqueued_ = 0;
    }

    void Judge(int time_ms, const Notes::GroupSettings& settings, Notes::INoteJudgeQueue* queue) override {
        // Without a queue nothing could be handed over, so nothing is visited.
        if (this->Items().empty() || !settings.judged || queue == nullptr) {
            return;
        }
        const int count = by_time_.Count();
        while (first_unqueued_ < count && by_time_.Item(first_unqueued_).IsQueued()) {
            ++first_unqueued_;
        }
        int i = by_time_.Seek(time_ms - kWindowMs);
        for (int late = first_unqueued_; late < i; ++late) {
            by_time_.Item(late).UpdateJudging(time_ms, settings, queue);
        }
        for (; i < count; ++i) {
            T& item = by_time_.Item(i);
            if (item.Time() > time_ms + kWindowMs) {
                break;
            }
            item.UpdateJudging(time_ms, settings, queue);
        }
    }

    void Restart(int time_ms) override {
        ObjectCollection<T>::Restart(time_ms);
        first_unqueued_ = 0;
    }

  private:
    SortedKeyIndex<T, int> by_time_;
    SortedKeyIndex<T, double> by_position_;
    // Every note before this index of the time order has been handed to the queues.
    int first_unqueued_ = 0;
};

}  // namespace Lumivane::Gameplay::Collections

#pragma once

// Notes with a single time (lane taps, track taps, catches), indexed by time and by scroll position.
// The judging pass visits the notes within 200 ms of the current time and, so that a long frame never
// loses a note for good, every earlier note that has not been handed to the judgement queues yet.
// Main thread only.

#include <algorithm>
#include <utility>
#include <vector>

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
        display_times_.clear();
        display_positions_.clear();
        const auto& items = this->Items();
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            display_times_.push_back({static_cast<double>(items[static_cast<std::size_t>(i)]->Time()), i});
            display_positions_.push_back({items[static_cast<std::size_t>(i)]->Position(), i});
        }
        std::sort(display_times_.begin(), display_times_.end());
        std::sort(display_positions_.begin(), display_positions_.end());
        this->ReserveDisplay();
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

  protected:
    void CollectNear(int time_ms,
                     double position,
                     double behind,
                     double ahead,
                     int ahead_ms,
                     std::vector<int>& out) override {
        Collect(display_positions_, position - behind, position + ahead, out);
        Collect(display_times_, time_ms - behind, static_cast<double>(time_ms) + ahead_ms, out);
    }

  private:
    using Keys = std::vector<std::pair<double, int>>;

    static void Collect(const Keys& keys, double from, double to, std::vector<int>& out) {
        auto it = std::lower_bound(keys.begin(), keys.end(), std::pair<double, int>{from, -1});
        for (; it != keys.end() && it->first <= to; ++it) {
            out.push_back(it->second);
        }
    }

    SortedKeyIndex<T, int> by_time_;
    SortedKeyIndex<T, double> by_position_;
    // Every note before this index of the time order has been handed to the queues.
    int first_unqueued_ = 0;
    // (key, list index) by time and by scroll position, for the display pass.
    Keys display_times_;
    Keys display_positions_;
};

}  // namespace Lumivane::Gameplay::Collections

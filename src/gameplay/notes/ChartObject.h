#pragma once

// Base of every timed object of a chart, events and notes alike: the owning group's index and the
// chart time in ms (already shifted by the chart offset). Copying copies every field. Main thread only.

#include <limits>

namespace Lumivane::Gameplay::Notes {

class ChartObject {
  public:
    // The group index of an object that no reader has placed yet.
    static constexpr int kNoGroup = std::numeric_limits<int>::min();

    virtual ~ChartObject() = default;

    int GroupIndex() const { return group_index_; }
    void SetGroupIndex(int index) { group_index_ = index; }
    int Time() const { return time_; }
    virtual void SetTime(int time_ms) { time_ = time_ms; }

  protected:
    ChartObject() = default;
    ChartObject(const ChartObject&) = default;
    ChartObject& operator=(const ChartObject&) = default;

  private:
    int group_index_ = kNoGroup;
    int time_ = 0;
};

}  // namespace Lumivane::Gameplay::Notes

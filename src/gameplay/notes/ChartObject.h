#pragma once

// Base of every timed object of a chart, events and notes alike: the owning group's index and the
// chart time in ms (already shifted by the chart offset). Copying copies every field. Main thread only.

#include <limits>

namespace Lumivane::Gameplay::Notes {

// Where the statement that made an object starts in its chart text: line and column from 1, or 0 for
// an object that no text made. Errors found later, when a chart is built for play, name it.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

class ChartObject {
  public:
    // The group index of an object that no reader has placed yet.
    static constexpr int kNoGroup = std::numeric_limits<int>::min();

    virtual ~ChartObject() = default;

    int GroupIndex() const { return group_index_; }
    void SetGroupIndex(int index) { group_index_ = index; }
    int Time() const { return time_; }
    virtual void SetTime(int time_ms) { time_ = time_ms; }
    const SourcePosition& Source() const { return source_; }
    void SetSource(SourcePosition source) { source_ = source; }

  protected:
    ChartObject() = default;
    ChartObject(const ChartObject&) = default;
    ChartObject& operator=(const ChartObject&) = default;

  private:
    int group_index_ = kNoGroup;
    int time_ = 0;
    SourcePosition source_;
};

}  // namespace Lumivane::Gameplay::Notes

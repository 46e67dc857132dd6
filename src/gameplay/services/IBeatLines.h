#pragma once

// The bar lines of the presentation as the chart service drives them: built once per chart, moved
// after every display pass and cleared with the chart. Through this interface the chart service
// needs no part of the presentation's code. Main thread only.

#include <memory>
#include <vector>

namespace Lumivane::Gameplay::Chart {
struct Chart;
class GroupRuntime;
}  // namespace Lumivane::Gameplay::Chart

namespace Lumivane::Gameplay {

class IBeatLines {
  public:
    using Groups = std::vector<std::unique_ptr<Chart::GroupRuntime>>;

    virtual void BuildBars(const Chart::Chart& chart, const Groups& groups) = 0;
    virtual void UpdateAt(int time_ms, const Groups& groups) = 0;
    virtual void Clear() = 0;

  protected:
    ~IBeatLines() = default;
};

}  // namespace Lumivane::Gameplay

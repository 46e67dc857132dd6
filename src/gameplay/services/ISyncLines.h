#pragma once

// The sync lines of the presentation as the chart service drives them: their runs built once per
// chart and cleared with it. Through this interface the chart service needs no part of the
// presentation's code. Main thread only.

#include <memory>
#include <vector>

namespace Lumivane::Gameplay::Chart {
class GroupRuntime;
}

namespace Lumivane::Gameplay {

class ISyncLines {
  public:
    using Groups = std::vector<std::unique_ptr<Chart::GroupRuntime>>;

    virtual void BuildRuns(const Groups& groups) = 0;
    virtual void Clear() = 0;
    // Whether the lines are drawn: the player's setting switches them off and on.
    virtual bool IsShown() const = 0;
    virtual void SetShown(bool shown) = 0;

  protected:
    ~ISyncLines() = default;
};

}  // namespace Lumivane::Gameplay

#pragma once

// A group's map from chart time to scroll position, which notes read to place themselves. Implemented
// by the group runtime. Main thread only.

namespace Lumivane::Gameplay::Notes {

class IScrollTimeline {
  public:
    virtual ~IScrollTimeline() = default;
    // Scroll position (speed-weighted ms) at chart time t in ms.
    virtual double PositionAt(int time_ms) const = 0;
};

}  // namespace Lumivane::Gameplay::Notes

#pragma once

// A scroll speed change at a chart time. The group runtime fills in the scroll position at the
// event's time when it builds the speed map. Main thread only.

#include "gameplay/notes/ChartObject.h"

namespace Lumivane::Gameplay::Chart {

class SpeedEvent : public Notes::ChartObject {
  public:
    float SpeedFactor() const { return speed_factor_; }
    void SetSpeedFactor(float factor) { speed_factor_ = factor; }
    // Scroll position (speed-weighted ms) at the event's time.
    double StartPosition() const { return start_position_; }
    void SetStartPosition(double position) { start_position_ = position; }

  private:
    float speed_factor_ = 0.0f;
    double start_position_ = 0.0;
};

}  // namespace Lumivane::Gameplay::Chart

#pragma once

// A tempo change at a chart time; read by the bar-line builder. Main thread only.

#include "gameplay/notes/ChartObject.h"

namespace Lumivane::Gameplay::Chart {

class BpmEvent : public Notes::ChartObject {
  public:
    float Bpm() const { return bpm_; }
    void SetBpm(float bpm) { bpm_ = bpm; }

  private:
    float bpm_ = 0.0f;
};

}  // namespace Lumivane::Gameplay::Chart

#pragma once

// A change of the number of beats per measure at a chart time; read by the bar-line builder. Main
// thread only.

#include "gameplay/notes/ChartObject.h"

namespace Lumivane::Gameplay::Chart {

class BeatEvent : public Notes::ChartObject {
  public:
    int BeatsPerMeasure() const { return beats_per_measure_; }
    // Throws ArgumentOutOfRangeException for "value" unless the count is positive.
    void SetBeatsPerMeasure(int value);

  private:
    int beats_per_measure_ = 4;
};

}  // namespace Lumivane::Gameplay::Chart

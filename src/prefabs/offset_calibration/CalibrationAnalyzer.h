#pragma once

// The taps of one calibration run and their analysis. Each tap is matched to the first click it
// lies within -150 to +450 ms of and kept as (beat, offset in ms), beat -1 and offset NaN when no
// click is near. The analysis keeps, per accented click, the tap nearest to the median of all
// accented taps, drops values further than max(4.5 x MAD, 60) ms from their median, and suggests
// the median of the rest, rounded half to even. Times are ms on the click track's clock.
// Main thread only (a plain object with no locking).

#include <vector>

#include "prefabs/offset_calibration/CalibrationResult.h"
#include "prefabs/offset_calibration/TapKind.h"

namespace Lumivane::Prefabs::Settings {

class CalibrationAnalyzer {
  public:
    struct Tap {
        int Beat = -1;
        double OffsetMs = 0.0;
    };

    // The window around a click that a tap belongs to: [-150, +450) ms.
    static constexpr double kEarlyWindowMs = 150.0;
    static constexpr double kLateWindowMs = 450.0;

    void Clear() { taps_.clear(); }
    // Classifies a tap at time_ms and appends it to the run (ignored taps too).
    TapKind Record(double time_ms);
    const std::vector<Tap>& Taps() const { return taps_; }

    CalibrationResult Analyze() const;

  private:
    std::vector<Tap> taps_;
};

}  // namespace Lumivane::Prefabs::Settings

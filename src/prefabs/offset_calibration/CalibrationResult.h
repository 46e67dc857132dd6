#pragma once

// The outcome of one calibration run: how many taps there were, how many accented clicks were
// tapped, how many values survived the outlier filter, their median and median absolute deviation
// (ms) and the suggested offset (ms, not clamped). Plain value type, any thread.

#include <cmath>
#include <limits>

namespace Lumivane::Prefabs::Settings {

struct CalibrationResult {
    // The bounds of an offset the settings accept, in ms.
    static constexpr int kOffsetLimitMs = 350;

    int Taps = 0;
    int Measured = 0;
    int Kept = 0;
    double Median = std::numeric_limits<double>::quiet_NaN();  // ms
    double Mad = std::numeric_limits<double>::quiet_NaN();     // ms
    int Suggested = 0;                                         // ms

    // Every accented click tapped, at least three values kept and a spread of at most 40 ms.
    bool Reliable() const { return Measured == 4 && Kept >= 3 && Mad <= 40.0; }
    // The median lies beyond the offsets the settings accept.
    bool Clamped() const { return Median < -kOffsetLimitMs || Median > kOffsetLimitMs; }
};

}  // namespace Lumivane::Prefabs::Settings

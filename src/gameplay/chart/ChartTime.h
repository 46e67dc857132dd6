#pragma once

// Conversions between written times and chart times, and the start of a play. Pure functions of
// integer ms; any thread.

#include <algorithm>

namespace Lumivane::Gameplay::Chart {

class ChartTime {
  public:
    // Chart times lie strictly between -kLimitMs and kLimitMs (about 6 days each way), so a play's
    // time (a chart time plus any window, lead-in or tail) stays within twice that, and its
    // difference with any chart time still fits in an int.
    static constexpr int kLimitMs = 1 << 29;

    static bool IsUsable(long long time_ms) { return time_ms > -kLimitMs && time_ms < kLimitMs; }
    static int AddOffset(int time_ms, int offset_ms) { return time_ms + offset_ms; }
    static int RemoveOffset(int time_ms, int offset_ms) { return time_ms - offset_ms; }
    static int StartTime(int time_ms) { return std::min(0, time_ms); }
    // The earlier of the chart's start and a lead-in of `lead_ms` before chart time 0.
    static int LeadInStart(int time_ms, int lead_ms) {
        return std::min(std::min(0, time_ms), -std::max(0, lead_ms));
    }
};

}  // namespace Lumivane::Gameplay::Chart

#pragma once

// Conversions between written times and chart times, and the start of a play. Pure functions of
// integer ms; any thread.

#include <algorithm>

namespace Lumivane::Gameplay::Chart {

class ChartTime {
  public:
    // Chart times lie strictly between -kLimitMs and kLimitMs (about 12 days each way), so the
    // difference of two times and a time plus any window or lead-in still fit in an int.
    static constexpr int kLimitMs = 1 << 30;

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

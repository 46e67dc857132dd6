#pragma once

// Writes a Chart as canonical chart text: one statement per line, a fixed statement order, compact
// argument lists, times relative to the chart offset and floats as "0.######". Reading the text back
// gives the same groups, events and notes; BPM and beat events of groups after the first are not
// written (a GROUP statement takes the first group's first BPM event again). Validates nothing. Any
// one thread at a time.

#include <ostream>
#include <string>

#include "gameplay/chart/Chart.h"

namespace Lumivane::Gameplay::Chart {

class ChartWriter {
  public:
    // The whole text, written to the stream in one piece; a stream that fails throws
    // std::ios_base::failure.
    static void Write(std::ostream& stream, const Chart& chart);
    static std::string ToText(const Chart& chart);
    // At least one integer digit, at most six fractional digits rounded half away from zero, no
    // trailing zeros, no exponent.
    static void AppendFloat(std::string& out, float value);
};

}  // namespace Lumivane::Gameplay::Chart

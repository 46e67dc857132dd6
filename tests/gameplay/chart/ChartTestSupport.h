#pragma once

// Reading chart texts from strings in the chart suites.

#include <memory>
#include <sstream>
#include <string>

#include "gameplay/chart/Chart.h"
#include "gameplay/chart/ChartReader.h"

namespace Lumivane::Gameplay::Chart::Testing {

inline std::unique_ptr<Chart> ReadText(const std::string& text) {
    std::istringstream stream(text);
    return ChartReader(stream).Read();
}

}  // namespace Lumivane::Gameplay::Chart::Testing

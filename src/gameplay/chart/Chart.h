#pragma once

// A parsed chart text: its offset and its groups in text order (index = group index). Owns every
// object of the chart; runtimes and judges only refer to them. Main thread only.

#include <memory>
#include <vector>

#include "gameplay/chart/ChartGroup.h"

namespace Lumivane::Gameplay::Chart {

struct Chart {
    int offset = 0;  // ms, the value of the last OFFSET statement
    std::vector<std::unique_ptr<ChartGroup>> groups;
};

}  // namespace Lumivane::Gameplay::Chart

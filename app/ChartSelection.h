#pragma once

// The selection of one chart as song select would make it, found by the chart's location in the
// level metadata: the level's song and the difficulty's texts (its overrides first), the constant
// and the player's best record, followed by the result scene. For --select. Main thread only,
// after start-up.

#include <memory>
#include <string_view>

#include "scenes/game_flow/SongSelection.h"

namespace Lumivane::App {

class ChartSelection {
  public:
    // Throws std::runtime_error when no level of the metadata has a chart at that location.
    static std::shared_ptr<const Scenes::GameFlow::SongSelection> Find(std::string_view chart_location);
};

}  // namespace Lumivane::App

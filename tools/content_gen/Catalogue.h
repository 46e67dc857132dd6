#pragma once

// The bundled songs and the charts that the chart generator writes for them: the one table that
// the song synthesiser, the chart generator and the build share. The three oldest songs keep
// their hand-written charts; the generator adds the rest. Plain data; any thread.

#include <string>
#include <vector>

#include "tools/content_gen/SongSpec.h"

namespace Tools {

// One generated chart: file <song>-<difficulty>.chart, notes placed from the song's beat grid.
struct ChartSpec {
    std::string song;
    // Lower-case difficulty name, the suffix of the chart's file and location.
    std::string difficulty;
    // 1 (sparse quarter notes) to 4 (sixteenth bursts).
    int density = 1;
};

class Catalogue {
  public:
    // Every song of the Audios package, the tutorial's included, in a fixed order.
    static const std::vector<SongSpec>& Songs();
    static const SongSpec& Song(const std::string& name);
    static const std::vector<ChartSpec>& GeneratedCharts();
};

}  // namespace Tools

#pragma once

// Writes the chart text of one generated chart from its song's beat grid. The song is cut into
// units of two bars from the first bar of the band on; each unit is one pattern (a lane-tap
// stream, a track with taps, a catch run and slides, hook chains ending on a flick, or lane taps
// with a short hook), chosen by a generator seeded from the song and the difficulty, so every
// chart uses every note kind, has a speed change and a second group, and restates the tempo where
// the song changes it. Note times are the grid's times rounded to whole milliseconds. A pure
// function of its inputs; any thread.

#include <string>

#include "tools/content_gen/Catalogue.h"
#include "tools/content_gen/SongSpec.h"

namespace Tools {

class ChartGenerator {
  public:
    // Throws std::invalid_argument for a song too short for the patterns every chart needs.
    static std::string Write(const SongSpec& song, const ChartSpec& chart);
};

}  // namespace Tools

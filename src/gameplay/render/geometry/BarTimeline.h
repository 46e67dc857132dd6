#pragma once

// Bar times of a chart: from the first group's tempo and meter events, every bar start up to the
// end of the last note. Each event is applied once, in time order, so the bar phase restarts only
// at a meter event. Pure function; any thread.

#include <span>
#include <vector>

namespace Lumivane::Gameplay::Render {

class BarTimeline {
  public:
    struct Tempo {
        int time_ms;
        float bpm;
    };
    struct Meter {
        int time_ms;
        int beats_per_bar;
    };

    // Bars shorter than this are not drawn.
    static constexpr double kShortestBarMs = 100.0;

    // Ascending, distinct bar times (ms, rounded half to even) below end_ms. Tempos that are not
    // positive and finite are ignored; without a tempo there are no bars. Events need not be sorted.
    static void BarTimes(std::span<const Tempo> tempos,
                         std::span<const Meter> meters,
                         int end_ms,
                         std::vector<int>& bars);
};

}  // namespace Lumivane::Gameplay::Render

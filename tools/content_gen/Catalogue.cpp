#include "tools/content_gen/Catalogue.h"

#include <stdexcept>

namespace Tools {

const std::vector<SongSpec>& Catalogue::Songs() {
    // Tempos whose beats are whole milliseconds keep chart times on the grid, except where a song
    // wants its own tempo (175); its chart times are rounded to the millisecond.
    static const std::vector<SongSpec> kSongs{
        {"lumen-drift", 100.0, 26, 45, 0x1u, {}},
        {"circuit-bloom", 125.0, 34, 43, 0x2u, {}},
        {"vane-runner", 150.0, 42, 40, 0x3u, {}},
        {"starlit-corridor", 93.75, 30, 47, 0x4u, {}},
        // Doubles its tempo after sixteen bars.
        {"tidal-engine", 100.0, 64, 41, 0x5u, {{16, 200.0}}},
        {"paper-lantern", 80.0, 21, 50, 0x6u, {}},
        {"glass-orbit", 175.0, 64, 44, 0x7u, {}},
        {"northbound-signal", 120.0, 60, 42, 0x8u, {}},
        {"tutorial", 120.0, 30, 48, 0x9u, {}},
    };
    return kSongs;
}

const SongSpec& Catalogue::Song(const std::string& name) {
    for (const SongSpec& song : Songs()) {
        if (song.name == name)
            return song;
    }
    throw std::invalid_argument("no song named " + name);
}

const std::vector<ChartSpec>& Catalogue::GeneratedCharts() {
    static const std::vector<ChartSpec> kCharts{
        {"circuit-bloom", "veritas", 3},     {"vane-runner", "veritas", 3},
        {"starlit-corridor", "illusion", 1}, {"starlit-corridor", "reality", 2},
        {"starlit-corridor", "veritas", 3},  {"tidal-engine", "illusion", 1},
        {"tidal-engine", "reality", 2},      {"tidal-engine", "insane", 4},
        {"paper-lantern", "illusion", 1},    {"paper-lantern", "veritas", 3},
        {"glass-orbit", "illusion", 1},      {"glass-orbit", "reality", 2},
        {"glass-orbit", "veritas", 3},       {"northbound-signal", "illusion", 1},
        {"northbound-signal", "reality", 2},
    };
    return kCharts;
}

}  // namespace Tools

#pragma once

// One bundled song as numbers: its tempo map (a starting tempo and the bars where it changes),
// its length in bars of four beats, the root of its key and its seed. The synthesiser renders
// the audio from it and the chart generator places notes on its beat grid, so both agree on
// every beat's time. Times are seconds from the start of the audio. Any thread.

#include <cstdint>
#include <string>
#include <vector>

namespace Tools {

struct TempoChange {
    // The first bar played at the new tempo.
    int bar = 0;
    double bpm = 120.0;
};

struct SongSpec {
    // The audio location in the Audios package and the stem of its files.
    std::string name;
    double bpm = 120.0;
    int bars = 32;
    int root_midi_note = 45;
    std::uint32_t seed = 1;
    // In increasing bar order.
    std::vector<TempoChange> tempo_changes;

    static constexpr int kBeatsPerBar = 4;

    // The tempo that the bar is played at.
    double BpmAt(int bar) const;
    // Seconds of one beat within the bar.
    double BeatSeconds(int bar) const { return 60.0 / BpmAt(bar); }
    // Start of the bar; bars past the last one continue at the last tempo.
    double BarStart(int bar) const;
    // Start of a beat (fractions allowed) counted within its bar.
    double BeatStart(int bar, double beat) const { return BarStart(bar) + beat * BeatSeconds(bar); }
    // The audio's length: every bar and one beat of silence after the last.
    double LengthSeconds() const { return BarStart(bars) + BeatSeconds(bars - 1); }
};

}  // namespace Tools

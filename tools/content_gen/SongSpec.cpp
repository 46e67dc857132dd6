#include "tools/content_gen/SongSpec.h"

namespace Tools {

double SongSpec::BpmAt(int bar) const {
    double bpm_now = bpm;
    for (const TempoChange& change : tempo_changes) {
        if (change.bar > bar)
            break;
        bpm_now = change.bpm;
    }
    return bpm_now;
}

double SongSpec::BarStart(int bar) const {
    // Each section starts where the one before ended; within a section the start is a product,
    // so a song of one tempo lands every bar exactly on bar * bar length.
    double section_start = 0.0;
    int section_bar = 0;
    double section_bpm = bpm;
    for (const TempoChange& change : tempo_changes) {
        if (change.bar > bar)
            break;
        section_start += (change.bar - section_bar) * (60.0 / section_bpm * kBeatsPerBar);
        section_bar = change.bar;
        section_bpm = change.bpm;
    }
    return section_start + (bar - section_bar) * (60.0 / section_bpm * kBeatsPerBar);
}

}  // namespace Tools

#pragma once

// A TRACK statement: the track and the notes written inside its braces. Owns all of them. Main
// thread only.

#include <memory>
#include <vector>

#include "gameplay/chart/SlideChain.h"
#include "gameplay/notes/CatchNote.h"
#include "gameplay/notes/Track.h"
#include "gameplay/notes/TrackTapNote.h"

namespace Lumivane::Gameplay::Chart {

struct TrackBlock {
    std::unique_ptr<Notes::Track> track = std::make_unique<Notes::Track>();
    std::vector<std::unique_ptr<Notes::TrackTapNote>> track_taps;
    std::vector<std::unique_ptr<Notes::CatchNote>> catches;
    std::vector<std::unique_ptr<SlideChain>> slide_chains;

    bool HasNotes() const { return !track_taps.empty() || !catches.empty() || !slide_chains.empty(); }
};

}  // namespace Lumivane::Gameplay::Chart

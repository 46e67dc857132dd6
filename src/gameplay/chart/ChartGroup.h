#pragma once

// One layer of a chart: its timing events, its notes and whether they are judged and drawn. Lists
// keep text order. Owns its objects; a BPM event may be shared with group 0. Main thread only.

#include <memory>
#include <vector>

#include "gameplay/chart/BeatEvent.h"
#include "gameplay/chart/BpmEvent.h"
#include "gameplay/chart/HookChain.h"
#include "gameplay/chart/SpeedEvent.h"
#include "gameplay/chart/TrackBlock.h"
#include "gameplay/notes/GroupSettings.h"
#include "gameplay/notes/LaneTapNote.h"

namespace Lumivane::Gameplay::Chart {

struct ChartGroup {
    // The OFFSET or GROUP statement that made the group.
    Notes::SourcePosition source;
    // Shared with the group's runtime.
    std::shared_ptr<Notes::GroupSettings> settings = std::make_shared<Notes::GroupSettings>();
    std::vector<std::unique_ptr<Notes::LaneTapNote>> lane_taps;
    std::vector<std::shared_ptr<BpmEvent>> bpm_events;
    std::vector<std::unique_ptr<BeatEvent>> beat_events;
    std::vector<std::unique_ptr<SpeedEvent>> speed_events;
    std::vector<std::unique_ptr<TrackBlock>> track_blocks;
    std::vector<std::unique_ptr<HookChain>> hook_chains;
};

}  // namespace Lumivane::Gameplay::Chart

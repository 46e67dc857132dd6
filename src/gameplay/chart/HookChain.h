#pragma once

// The hook segments of one HOOK statement, in order, and the state they share once the chart is
// built. Owns both. Main thread only.

#include <memory>
#include <vector>

#include "gameplay/notes/HookChainState.h"
#include "gameplay/notes/HookNote.h"

namespace Lumivane::Gameplay::Chart {

struct HookChain {
    std::vector<std::unique_ptr<Notes::HookNote>> segments;
    // Replaced at every build of the group.
    std::unique_ptr<Notes::HookChainState> state;
};

}  // namespace Lumivane::Gameplay::Chart

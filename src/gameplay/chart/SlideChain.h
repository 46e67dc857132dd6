#pragma once

// The nodes and segments of one SLIDE statement (segment i joins node i and node i + 1) and the judge
// they share once the chart is built. Owns all of them. Main thread only.

#include <memory>
#include <vector>

#include "gameplay/notes/SlideChainJudge.h"
#include "gameplay/notes/SlideNode.h"
#include "gameplay/notes/SlideNote.h"

namespace Lumivane::Gameplay::Chart {

struct SlideChain {
    std::vector<std::unique_ptr<Notes::SlideNode>> nodes;
    std::vector<std::unique_ptr<Notes::SlideNote>> segments;
    // Replaced at every build of the group.
    std::unique_ptr<Notes::SlideChainJudge> judge;
};

}  // namespace Lumivane::Gameplay::Chart

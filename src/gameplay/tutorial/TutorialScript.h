#pragma once
// The content of one tutorial play: its messages in display order and its markers. Built by the
// play flow before the play begins and shared read-only with the director.
#include <vector>

#include "gameplay/tutorial/TutorialMarker.h"
#include "gameplay/tutorial/TutorialMessage.h"

namespace Lumivane::Gameplay::Tutorial {

struct TutorialScript {
    std::vector<TutorialMessage> Messages;
    std::vector<TutorialMarker> Markers;
};

}  // namespace Lumivane::Gameplay::Tutorial

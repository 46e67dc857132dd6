#pragma once

// The scene that stands in for the front end until it exists: the boot scene, which runs the
// start-up flow and then shows the game's name. It has an overlay canvas and an event system, so
// UI scripts can drive it. Main thread only.

#include "BootFlow.h"

namespace Lumivane::App {

class StandInScenes {
  public:
    static void RegisterBootScene(const LaunchPlan& plan);
};

}  // namespace Lumivane::App

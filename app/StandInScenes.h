#pragma once

// The scenes that stand in for the front end until it exists: the boot scene, which runs the
// start-up flow and then shows the game's name, and the result scene, which shows the session's
// last result. Each has an overlay canvas and an event system, so UI scripts can drive them.
// Main thread only.

#include "BootFlow.h"

namespace Lumivane::App {

class StandInScenes {
  public:
    static void RegisterBootScene(const LaunchPlan& plan);
    static void RegisterResultScene();
};

}  // namespace Lumivane::App

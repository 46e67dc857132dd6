#pragma once

// The scene that stands in for the main scene until it exists: it shows the game's name and
// offers the tutorial to a first-time player. It has an overlay canvas and an event system, so UI
// scripts can drive it. Main thread only.

namespace Lumivane::App {

class StandInScenes {
  public:
    static void RegisterMainScene();
};

}  // namespace Lumivane::App

#pragma once

// The two debug overlay templates of the main package: the performance gauge at the top left and
// the log console along the bottom left, each on an overlay canvas of its own above the game's
// canvases, scaled from 1920 x 1080 like them. Neither takes pointer input, so they never block a
// tap. Main thread only.

#include "engine/core/GameObject.h"

namespace Lumivane::GlobalManager {

class DebugOverlayTemplates {
  public:
    // Registers both builders at the locations GlobalDebugOverlay loads.
    static void Register();

    static Engine::GameObject& BuildPerformanceGauge();
    static Engine::GameObject& BuildLogConsole();
};

}  // namespace Lumivane::GlobalManager

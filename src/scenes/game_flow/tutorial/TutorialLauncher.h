#pragma once

// Starts a tutorial play and keeps the tutorial-settled flag (setting TutorialSettled: not 0 once
// the tutorial was played or declined). The tutorial returns to the scene it was started from
// and shows no result. Static; main thread only.

#include <string>

namespace Lumivane::Scenes::GameFlow {

class TutorialLauncher {
  public:
    // "Song Select Scene" when that is the active scene, else "Main Scene" (the start-up scene
    // while the main scene is not in the package).
    static std::string GetReturnScene();
    // False while the loading screen is transitioning; else selects the tutorial with its return
    // scene and starts its play through the loading screen without awaiting it.
    static bool StartTutorial(std::string return_scene);
    static bool IsTutorialSettled();
    // Stores "1"; a refused write is a warning, a failure is logged.
    static void MarkTutorialSettled();
};

}  // namespace Lumivane::Scenes::GameFlow

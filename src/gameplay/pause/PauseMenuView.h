#pragma once
// The pause menu's object tree as the gameplay scene places it: the pause button in the corner and
// the full-screen menu (dimmed panel, "Paused" title with divider, song title, the Resume, Retry
// and Quit buttons, the progress bar with its playhead and time labels) with its controller. A
// registered object template; the gameplay scene instantiates it under its canvas and hands the
// controller to the gameplay manager. Main thread only.
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Lumivane::Gameplay::Pause {

class PauseMenuView {
  public:
    static constexpr std::string_view kLocation = "Gameplay/Pause Menu";

    // Builds the tree; its root is stretched over its parent.
    static Engine::GameObject& Build();
    static void Register();
};

}  // namespace Lumivane::Gameplay::Pause

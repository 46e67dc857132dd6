#pragma once

// The tutorial's layer of the gameplay scene: an overlay canvas under the HUD canvas (so the
// pause menu stays on top), inactive outside a tutorial, with the TutorialDirector that the play
// controller hands a tutorial script to. The director's message and marker copies go under a
// full-screen rect and are centred on it, so their anchors and offsets are 1920 x 1080 canvas
// units from the screen's centre. Main thread only, while the gameplay scene is being built.

#include <string_view>

namespace Lumivane::Gameplay {
class GameplayManager;
namespace Tutorial {
class TutorialDirector;
}
}  // namespace Lumivane::Gameplay

namespace Lumivane::Scenes::GameplayScene {

class TutorialSceneData {
  public:
    static constexpr std::string_view kCanvasName = "Tutorial Canvas";
    static constexpr int kSortingOrder = -1;

    // Makes the canvas and the director and sets the director as the manager's.
    static Gameplay::Tutorial::TutorialDirector& Populate(Gameplay::GameplayManager& manager);
};

}  // namespace Lumivane::Scenes::GameplayScene

#pragma once

// The sky of the gameplay scene. Populate makes, once per process, the sky material (the
// "Lumivane/Sky" shader) and the full-screen triangle it is drawn with; then, in the scene being
// built, the "Sky" object whose renderer draws it behind everything the gameplay camera sees, and
// the SkyboxFlowController (with the sky-body shader, so the nebula is rendered at a quarter of
// the camera's resolution) on the gameplay manager's object, set as the manager's sky.
// Main thread only.

namespace Lumivane::Gameplay {
class GameplayManager;
namespace Background {
class SkyboxFlowController;
}
}  // namespace Lumivane::Gameplay

namespace Lumivane::Scenes::GameplayScene {

class SkySceneData {
  public:
    static Gameplay::Background::SkyboxFlowController& Populate(Gameplay::GameplayManager& manager);
};

}  // namespace Lumivane::Scenes::GameplayScene

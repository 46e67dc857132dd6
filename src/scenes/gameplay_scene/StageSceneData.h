#pragma once

// The lane stage of the gameplay scene: the judgement line across the four lanes and the lane
// edges running away from it, fading with distance, so a player sees where lane taps are hit.
// Populate makes the stage mesh and its material once per process and, in the scene being built,
// the "Lane Stage" object under the notes root, drawn before the notes. Main thread only.

namespace Engine {
class Transform;
}

namespace Lumivane::Scenes::GameplayScene {

class StageSceneData {
  public:
    static void Populate(Engine::Transform& notes_root);
};

}  // namespace Lumivane::Scenes::GameplayScene

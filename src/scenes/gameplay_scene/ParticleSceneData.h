#pragma once

// The particle data of the gameplay scene. Setup makes, once per process, the particle materials
// (the note-particle shader over the spark, ring and judgement-word textures that the build draws
// into the main package) and returns the particle service's scene data: the seven effect templates
// (tap, catch and slide-hit bursts of a ring and sparks, the hook flick, the looping hook and
// slide holds, the judgement word), their parents under effects_root, and the four grade styles
// (each grade's word sheet, 2 × 2 tiles). Main thread only.

#include "gameplay/particles/ParticleService.h"

namespace Engine {
class Transform;
}

namespace Lumivane::Scenes::GameplayScene {

class ParticleSceneData {
  public:
    // Throws InvalidDataException when a particle texture cannot be loaded.
    static Gameplay::Particles::ParticleServiceSetup Setup(Engine::Transform& effects_root);
};

}  // namespace Lumivane::Scenes::GameplayScene

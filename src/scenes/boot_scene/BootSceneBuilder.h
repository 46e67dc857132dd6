#pragma once

// The scene data of "Boot Scene": a dark camera, an event system and an overlay canvas with the
// game's logo (the picture "Boot/Logo" of the main package, drawn at build time) in a canvas group
// that starts transparent, with the boot loader on the canvas. Main thread only.

#include "engine/core/GameObject.h"

namespace Lumivane::Scenes::BootScene {

class BootSceneBuilder {
  public:
    static constexpr const char* kLogoLocation = "Boot/Logo";

    // Builds the scene's objects into the scene being loaded. Without the loader the logo shows at
    // once and stays: the game's launch flags open another scene from there.
    static void Build(bool with_loader);
};

}  // namespace Lumivane::Scenes::BootScene

#pragma once

// The loading screen's object template "Prefabs_Loading Canvas", built by code: an overlay canvas
// over every other with its canvas group, a dark backdrop, the triangle (with its own canvas
// group), the two rings and the spinner, and the song card with cover, wings, title, artist,
// chart designer and difficulty. Main thread only.

#include "engine/core/GameObject.h"

namespace Lumivane::Utilities::Loading {

class LoadingCanvasTemplate {
  public:
    // Above every scene's canvas.
    static constexpr int kSortingOrder = 1000;
    // After every scene's camera.
    static constexpr float kCameraDepth = 100.0f;

    static void Register();
    static Engine::GameObject& Build();
};

}  // namespace Lumivane::Utilities::Loading

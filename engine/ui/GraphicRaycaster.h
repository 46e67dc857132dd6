#pragma once

// Lets pointers hit the graphics of the canvas on its object: the top graphic under a screen
// point that is a raycast target, not under a group that stops blocking raycasts, and inside
// every mask above it. Canvases without one are seen but never hit. Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Graphic;

class GraphicRaycaster final : public Component {
  public:
    // The top graphic under screen_point, or null. Walks the tree as it is now.
    Graphic* Raycast(Vector2 screen_point) const;
};

}  // namespace Engine

#pragma once

// The pictures of the boot and start scenes, drawn by code on transparent ground: the boot logo (a
// vane of light inside a ring, with a glow) and the start scene's decorations (a hexagonal
// polygon, a thin ring and a triangle, drawn white so the scene tints them). Pure functions; any
// thread.

#include <vector>

#include "tools/menu_art/MenuPicture.h"

namespace Tools {

class StartArt {
  public:
    // Lumivane/Boot/logo.png, Lumivane/Start/polygon.png, ring.png and triangle.png.
    static std::vector<MenuPicture> Pictures();
};

}  // namespace Tools

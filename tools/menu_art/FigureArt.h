#pragma once

// The figures of the menus, drawn by code on transparent ground: the three character portraits
// (a full figure in silhouette, lit from one side, with a coloured cloak and a glow around it)
// and the tutorial's marker images (an arrow, a tapping hand's ripple and a frame). Pure
// functions; any thread.

#include <vector>

#include "tools/menu_art/MenuPicture.h"

namespace Tools {

class FigureArt {
  public:
    static constexpr int kPortraitWidth = 512;
    static constexpr int kPortraitHeight = 1024;

    // Lumivane/Characters/<name>.png for Aster, Corvin and Lyra.
    static std::vector<MenuPicture> Portraits();
    // Lumivane/Tutorial/arrow.png, hand.png and frame.png.
    static std::vector<MenuPicture> TutorialMarkers();
};

}  // namespace Tools

#pragma once

// The lettered badges of the menus, drawn by code: the ten score-rank badges (a hexagon in the
// rank's colour with its letter, "ℵ" for the two Aleph ranks) and the four difficulty labels (a
// pill in the difficulty's glow colour with its name, room for the number on the right). The
// lettering is set in the bold sans face fontconfig names, from its signed distance fields, so a
// build on the same fonts draws the same pixels. Main thread only (the font's glyph cache).

#include <vector>

#include "engine/text/Font.h"
#include "tools/menu_art/MenuPicture.h"

namespace Tools {

class BadgeArt {
  public:
    static constexpr int kRankSize = 256;
    static constexpr int kLabelWidth = 320;
    static constexpr int kLabelHeight = 80;

    // Lumivane/Ranks/rank-*.png, from D to Aleph+.
    static std::vector<MenuPicture> Ranks(Engine::Font& font);
    // Lumivane/DifficultyLabels/*.png, from Illusion to Insane.
    static std::vector<MenuPicture> DifficultyLabels(Engine::Font& font);
};

}  // namespace Tools

#pragma once

// The note sprites of the gameplay, drawn by code: each is a named picture with its size in
// pixels, pivot, 9-slice border and pixels per unit, authored to the world widths the note
// placement divides by (track tap 2.56, catch 5.65, slide tip 2.57 and mid 2.84 units). The
// pictures are pure functions of their parameters, so every build draws the same pixels.
// Plain functions; any thread.

#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Tools {

struct NoteSprite {
    std::string name;
    int width = 0;
    int height = 0;
    // Normalised to the picture ((0.5, 0.5) is its centre).
    Engine::Vector2 pivot{0.5f, 0.5f};
    // Left, bottom, right, top in pixels.
    Engine::Vector4 border;
    float pixels_per_unit = 100.0f;
    // Bottom row first, width * height entries.
    std::vector<Engine::Color32> pixels;
};

class NoteSprites {
  public:
    // Every sprite of the note atlas, in a fixed order.
    static std::vector<NoteSprite> DrawAll();
};

}  // namespace Tools

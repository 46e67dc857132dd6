#pragma once

// Writes the quads that draw a sprite: simple (the sprite's own quad at its native size) or
// sliced (a 9-slice grid of a given size whose borders keep their size in world units, scaled
// down together when the size is smaller than both borders; cells of no extent are left out and
// a sprite without a border is one cell). Output lists are cleared and refilled, so reused lists
// allocate only while they grow. Any thread (plain data in, plain data out).

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteVertex.h"

namespace Engine {

enum class SpriteDrawMode {
    Simple,
    Sliced,
};

struct SpriteGeometryOptions {
    SpriteDrawMode draw_mode = SpriteDrawMode::Simple;
    // World units; used by sliced drawing.
    Vector2 size;
    bool flip_x = false;
    bool flip_y = false;
    Color32 color{255, 255, 255, 255};
};

class SpriteGeometry {
  public:
    static void Write(const Sprite& sprite,
                      const SpriteGeometryOptions& options,
                      std::vector<SpriteVertex>& vertices,
                      std::vector<std::uint32_t>& indices);
};

}  // namespace Engine

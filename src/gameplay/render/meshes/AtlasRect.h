#pragma once

// The affine map from a sprite's own unit square to texture coordinates of its atlas page, so
// that geometry of several sprites can sample one page. A plain value type; any thread.

#include "engine/math/Vector2.h"

namespace Lumivane::Gameplay::Render {

struct AtlasRect {
    Engine::Vector2 origin;
    Engine::Vector2 axis_u;
    Engine::Vector2 axis_v;

    Engine::Vector2 Map(float u, float v) const {
        return {origin.x + u * axis_u.x + v * axis_v.x, origin.y + u * axis_u.y + v * axis_v.y};
    }
};

}  // namespace Lumivane::Gameplay::Render

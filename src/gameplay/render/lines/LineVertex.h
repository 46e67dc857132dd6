#pragma once

// One vertex of a screen-width line quad: its point, (the other end's point, side -1 or +1),
// (end +1 at the first point, -1 at the second) and an 8-bit colour; the line shader widens the
// quad in screen space. A plain value type; any thread.

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/VertexLayout.h"

namespace Lumivane::Gameplay::Render {

struct LineVertex {
    Engine::Vector3 position;
    Engine::Vector4 uv0;
    Engine::Vector2 uv1;
    Engine::Color32 color;

    static const Engine::VertexLayout& Layout();
};

static_assert(sizeof(LineVertex) == 40);

}  // namespace Lumivane::Gameplay::Render

#pragma once

// One vertex of the track batch mesh (60 bytes): quad corner, track colour, (atlas u, atlas v,
// has-notes flag, 1) and (near depth, far depth, 0 near or 1 far, 0). A plain value type; any
// thread.

#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/VertexLayout.h"

namespace Lumivane::Gameplay::Render {

struct TrackVertex {
    Engine::Vector3 position;
    Engine::Vector4 color;
    Engine::Vector4 uv0;
    Engine::Vector4 uv1;

    static const Engine::VertexLayout& Layout();
};

static_assert(sizeof(TrackVertex) == 60);

}  // namespace Lumivane::Gameplay::Render

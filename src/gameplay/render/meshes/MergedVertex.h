#pragma once

// One vertex of the merged long-note mesh (84 bytes, attributes packed back to back): position,
// colour and four texture coordinates whose meaning depends on the vertex kind (plain sprite,
// body or side). A plain value type; any thread.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/VertexLayout.h"

namespace Lumivane::Gameplay::Render {

struct MergedVertex {
    Engine::Vector3 position;
    Engine::Vector4 color;
    Engine::Vector4 uv0;
    Engine::Vector4 uv1;
    Engine::Vector4 uv2;
    Engine::Vector2 uv3;

    static const Engine::VertexLayout& Layout();
    // Every attribute interpolated at t from a to b. Inline: clipping calls it per crossing.
    static MergedVertex Lerp(const MergedVertex& a, const MergedVertex& b, float t) {
        MergedVertex v;
        v.position = a.position + (b.position - a.position) * t;
        v.color = a.color + (b.color - a.color) * t;
        v.uv0 = a.uv0 + (b.uv0 - a.uv0) * t;
        v.uv1 = a.uv1 + (b.uv1 - a.uv1) * t;
        v.uv2 = a.uv2 + (b.uv2 - a.uv2) * t;
        v.uv3 = {a.uv3.x + (b.uv3.x - a.uv3.x) * t, a.uv3.y + (b.uv3.y - a.uv3.y) * t};
        return v;
    }
};

static_assert(sizeof(MergedVertex) == 84);

}  // namespace Lumivane::Gameplay::Render

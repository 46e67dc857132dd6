#pragma once

// One vertex of the merged long-note mesh (84 bytes, attributes packed back to back): position,
// colour and four texture coordinates whose meaning depends on the vertex kind (plain sprite,
// body or side). A plain value type; any thread.

#include <cstddef>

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
    // Every attribute interpolated at t from a to b, written to out (which may not be a or b).
    // Inline: clipping calls it per crossing. The vertex is all floats, so it is interpolated as
    // one array, which the compiler vectorises.
    static void Lerp(const MergedVertex& a, const MergedVertex& b, float t, MergedVertex& out) {
        const auto* from = reinterpret_cast<const float*>(&a);
        const auto* to = reinterpret_cast<const float*>(&b);
        auto* result = reinterpret_cast<float*>(&out);
        for (std::size_t k = 0; k < kFloats; ++k) {
            result[k] = from[k] + (to[k] - from[k]) * t;
        }
    }

    static constexpr std::size_t kFloats = 21;
};

static_assert(sizeof(MergedVertex) == 84);
static_assert(sizeof(MergedVertex) == MergedVertex::kFloats * sizeof(float));

}  // namespace Lumivane::Gameplay::Render

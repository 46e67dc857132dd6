#pragma once

// The vertex of generated sprite geometry: position in the renderer's local space, 8-bit colour
// and the texture coordinate (24 bytes, the layout SpriteVertex::Layout describes).
// A plain value type. Any thread.

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/VertexLayout.h"

namespace Engine {

struct SpriteVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;

    // Built once, as generated geometry asks for it on every rebuild.
    static const VertexLayout& Layout() {
        static const VertexLayout layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                         {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4},
                                         {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2}};
        return layout;
    }
};
static_assert(sizeof(SpriteVertex) == 24);

}  // namespace Engine

/*
 * Describes a line vertex to the mesh through one static table, built on first use and shared by
 * all builders.
 */
#include "gameplay/render/lines/LineVertex.h"

namespace Lumivane::Gameplay::Render {

const Engine::VertexLayout& LineVertex::Layout() {
    using Engine::VertexAttribute;
    using Engine::VertexAttributeFormat;
    // Order and sizes must follow the struct's fields: 12 + 16 + 8 + 4 bytes make up its 40.
    static const Engine::VertexLayout layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                             {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 2},
                                             {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4}};
    return layout;
}

}  // namespace Lumivane::Gameplay::Render

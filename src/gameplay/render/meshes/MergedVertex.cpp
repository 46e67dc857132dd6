/*
 * Describes the memory layout of MergedVertex to the engine, so that meshes can be declared with
 * it and compared against it.
 */
#include "gameplay/render/meshes/MergedVertex.h"

namespace Lumivane::Gameplay::Render {

const Engine::VertexLayout& MergedVertex::Layout() {
    using Engine::VertexAttribute;
    using Engine::VertexAttributeFormat;
    // Order and sizes must mirror the struct's members: 3 + 4 + 4 + 4 + 4 + 2 = 21 floats. Built
    // once, on the first call.
    static const Engine::VertexLayout layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                             {VertexAttribute::Color, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord2, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord3, VertexAttributeFormat::Float32, 2}};
    return layout;
}

}  // namespace Lumivane::Gameplay::Render

/*
 * Describes the track vertex to the engine as four float attributes.
 */
#include "gameplay/render/meshes/TrackVertex.h"

namespace Lumivane::Gameplay::Render {

const Engine::VertexLayout& TrackVertex::Layout() {
    using Engine::VertexAttribute;
    using Engine::VertexAttributeFormat;
    // Entries must match the struct's fields in order and size: 3 + 4 + 4 + 4 floats make 15, or
    // 60 bytes.
    static const Engine::VertexLayout layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                             {VertexAttribute::Color, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 4}};
    return layout;
}

}  // namespace Lumivane::Gameplay::Render

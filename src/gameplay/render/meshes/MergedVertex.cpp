#include "gameplay/render/meshes/MergedVertex.h"

namespace Lumivane::Gameplay::Render {

const Engine::VertexLayout& MergedVertex::Layout() {
    using Engine::VertexAttribute;
    using Engine::VertexAttributeFormat;
    static const Engine::VertexLayout layout{{VertexAttribute::Position, VertexAttributeFormat::Float32, 3},
                                             {VertexAttribute::Color, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord1, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord2, VertexAttributeFormat::Float32, 4},
                                             {VertexAttribute::TexCoord3, VertexAttributeFormat::Float32, 2}};
    return layout;
}

MergedVertex MergedVertex::Lerp(const MergedVertex& a, const MergedVertex& b, float t) {
    MergedVertex v;
    v.position = a.position + (b.position - a.position) * t;
    v.color = a.color + (b.color - a.color) * t;
    v.uv0 = a.uv0 + (b.uv0 - a.uv0) * t;
    v.uv1 = a.uv1 + (b.uv1 - a.uv1) * t;
    v.uv2 = a.uv2 + (b.uv2 - a.uv2) * t;
    v.uv3 = {a.uv3.x + (b.uv3.x - a.uv3.x) * t, a.uv3.y + (b.uv3.y - a.uv3.y) * t};
    return v;
}

}  // namespace Lumivane::Gameplay::Render

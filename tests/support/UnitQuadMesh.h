#pragma once

// A new mesh in the object store: a white sprite quad one unit wide centred on the origin in the
// x-y plane, uv 0 to 1, as two triangles in one submesh, with its bounds. For suites that place
// quads by their transforms. Main thread only.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/SpriteVertex.h"

namespace Lumivane::Testing {

inline Engine::Mesh& CreateUnitQuadMesh(std::string_view name) {
    Engine::Mesh& quad = Engine::Mesh::Create(name);
    const Engine::SpriteVertex vertices[4] = {{{-0.5f, -0.5f, 0}, {255, 255, 255, 255}, {0, 0}},
                                              {{0.5f, -0.5f, 0}, {255, 255, 255, 255}, {1, 0}},
                                              {{-0.5f, 0.5f, 0}, {255, 255, 255, 255}, {0, 1}},
                                              {{0.5f, 0.5f, 0}, {255, 255, 255, 255}, {1, 1}}};
    const std::uint32_t indices[6] = {0, 2, 1, 1, 2, 3};
    quad.SetVertexBufferParams(4, Engine::SpriteVertex::Layout());
    quad.SetVertexBufferData(std::span<const Engine::SpriteVertex>(vertices), 0, 0, 4);
    quad.SetIndexBufferParams(6);
    quad.SetIndexBufferData(indices, 0, 0, 6);
    quad.SetSubMeshCount(1);
    quad.SetSubMesh(0, {0, 6});
    quad.RecalculateBounds();
    return quad;
}

}  // namespace Lumivane::Testing

#pragma once

// One part of a mesh drawn with its own material: a range of the index buffer, its primitive
// kind, the vertex range it touches and its bounds. Indices are absolute vertex numbers (no base
// vertex, which GL ES 3.0 lacks). A plain value type. Any thread.

#include "engine/math/Bounds.h"

namespace Engine {

enum class MeshTopology {
    Triangles,
    Lines,
};

struct SubMeshDescriptor {
    constexpr SubMeshDescriptor() = default;
    constexpr SubMeshDescriptor(int start, int count, MeshTopology kind = MeshTopology::Triangles)
        : index_start(start), index_count(count), topology(kind) {}

    int index_start = 0;
    int index_count = 0;
    MeshTopology topology = MeshTopology::Triangles;
    int first_vertex = 0;
    int vertex_count = 0;
    Bounds bounds;
};

}  // namespace Engine

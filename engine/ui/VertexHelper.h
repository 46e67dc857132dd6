#pragma once

// The geometry a graphic fills in: vertices in the graphic's local space with texture
// coordinates and colour, and triangles. Clear keeps the storage, so a graphic that rebuilds
// with as many vertices as before allocates nothing. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

class VertexHelper {
  public:
    void Clear() {
        vertices_.clear();
        indices_.clear();
    }
    void AddVert(const UIVertex& vertex) { vertices_.push_back(vertex); }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.push_back(a);
        indices_.push_back(b);
        indices_.push_back(c);
    }
    // An axis-aligned quad from min to max with texture coordinates uv_min at min, uv_max at max.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uv_min, Vector2 uv_max, Color32 color);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(vertices_.size()); }

  private:
    std::vector<UIVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine

#pragma once

// The layout of one interleaved vertex stream: attributes packed back to back in the given order,
// with their byte offsets and the stride. Meshes store their vertices in this layout and the GL
// device points the shader inputs at it. A plain value type (at most one entry per attribute).
// Any thread.

#include <array>
#include <initializer_list>

#include "engine/render/VertexAttributeDescriptor.h"

namespace Engine {

class VertexLayout {
  public:
    VertexLayout() = default;
    // Throws ArgumentException when an attribute appears twice or a dimension is outside 1..4.
    VertexLayout(std::initializer_list<VertexAttributeDescriptor> attributes);

    int Stride() const { return stride_; }
    int AttributeCount() const { return count_; }
    const VertexAttributeDescriptor& Attribute(int index) const { return attributes_[index]; }
    int Offset(int index) const { return offsets_[index]; }
    bool Has(VertexAttribute attribute) const { return OffsetOf(attribute) >= 0; }
    // Byte offset of the attribute inside a vertex, or -1 when the layout has none.
    int OffsetOf(VertexAttribute attribute) const;

    friend bool operator==(const VertexLayout& a, const VertexLayout& b);

  private:
    std::array<VertexAttributeDescriptor, kVertexAttributeCount> attributes_{};
    std::array<int, kVertexAttributeCount> offsets_{};
    int count_ = 0;
    int stride_ = 0;
};

}  // namespace Engine

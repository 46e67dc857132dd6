#pragma once

// One attribute of a vertex stream: what it means to the shaders, how each component is stored
// and how many components it has. Vertex shaders declare the attributes they read by the names of
// kVertexAttributeNames and state no location: the GL device binds each name to its attribute's
// location when it links a program. A plain value type. Any thread.

#include <cstdint>

namespace Engine {

enum class VertexAttribute : std::uint8_t {
    Position = 0,
    Normal = 1,
    Color = 2,
    TexCoord0 = 3,
    TexCoord1 = 4,
    TexCoord2 = 5,
    TexCoord3 = 6,
};
inline constexpr int kVertexAttributeCount = 7;
// Indexed by VertexAttribute.
inline constexpr const char* kVertexAttributeNames[kVertexAttributeCount] = {
    "a_position", "a_normal", "a_color", "a_texcoord0", "a_texcoord1", "a_texcoord2", "a_texcoord3"};

enum class VertexAttributeFormat : std::uint8_t {
    Float32,
    // Bytes read as [0, 1] floats (8-bit colours).
    UNorm8,
};

struct VertexAttributeDescriptor {
    VertexAttribute attribute = VertexAttribute::Position;
    VertexAttributeFormat format = VertexAttributeFormat::Float32;
    int dimension = 3;

    constexpr int SizeInBytes() const {
        return dimension * (format == VertexAttributeFormat::Float32 ? 4 : 1);
    }
    friend constexpr bool operator==(const VertexAttributeDescriptor&,
                                     const VertexAttributeDescriptor&) = default;
};

}  // namespace Engine

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/render/SpriteVertex.h"
#include "engine/render/VertexLayout.h"

namespace Engine {
namespace {

using F = VertexAttributeFormat;
using A = VertexAttribute;

struct LayoutCase {
    const char* name;
    VertexLayout layout;
    std::vector<int> offsets;
    int stride;
};

// The batch vertices of the long-note and track meshes pack their attributes back to back; the
// offsets must match the structs the builders write byte for byte.
TEST(VertexLayoutTest, PacksAttributesBackToBack) {
    const std::vector<LayoutCase> cases = {
        {"merged long-note vertex",
         {{A::Position, F::Float32, 3},
          {A::Color, F::Float32, 4},
          {A::TexCoord0, F::Float32, 4},
          {A::TexCoord1, F::Float32, 4},
          {A::TexCoord2, F::Float32, 4},
          {A::TexCoord3, F::Float32, 2}},
         {0, 12, 28, 44, 60, 76},
         84},
        {"track vertex",
         {{A::Position, F::Float32, 3},
          {A::Color, F::Float32, 4},
          {A::TexCoord0, F::Float32, 4},
          {A::TexCoord1, F::Float32, 4}},
         {0, 12, 28, 44},
         60},
        {"sprite vertex with byte colour", SpriteVertex::Layout(), {0, 12, 16}, 24},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.layout.AttributeCount(), static_cast<int>(c.offsets.size()));
        for (int i = 0; i < c.layout.AttributeCount(); ++i)
            EXPECT_EQ(c.layout.Offset(i), c.offsets[i]) << "attribute " << i;
        EXPECT_EQ(c.layout.Stride(), c.stride);
    }
    const VertexLayout track = cases[1].layout;
    EXPECT_EQ(track.OffsetOf(A::TexCoord1), 44);
    EXPECT_EQ(track.OffsetOf(A::Normal), -1);
}

// A layout naming an attribute twice, or with a component count GL cannot take, is refused.
TEST(VertexLayoutTest, RefusesDuplicatesAndBadDimensions) {
    EXPECT_THROW((VertexLayout{{A::Position, F::Float32, 3}, {A::Position, F::Float32, 2}}),
                 ArgumentException);
    EXPECT_THROW((VertexLayout{{A::Color, F::UNorm8, 5}}), ArgumentException);
    EXPECT_THROW((VertexLayout{{A::Color, F::UNorm8, 0}}), ArgumentException);
}

}  // namespace
}  // namespace Engine

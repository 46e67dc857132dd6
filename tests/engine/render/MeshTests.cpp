#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

struct TrackVertex {
    float position[3];
    float color[4];
    float uv0[4];
    float uv1[4];
};
static_assert(sizeof(TrackVertex) == 60);

VertexLayout TrackLayout() {
    using F = VertexAttributeFormat;
    return {{VertexAttribute::Position, F::Float32, 3},
            {VertexAttribute::Color, F::Float32, 4},
            {VertexAttribute::TexCoord0, F::Float32, 4},
            {VertexAttribute::TexCoord1, F::Float32, 4}};
}

class MeshTest : public Testing::RenderTest {};

// Quads written frame after frame: storage grows to the next power of two only when the need
// passes it (33 quads need 132 vertices, 256 are kept; 65 need 260, 512 are kept), never shrinks
// when fewer are drawn, and each growth is signalled to the device by a new storage version.
TEST_F(MeshTest, GrowsByPowersOfTwoAndNeverShrinks) {
    struct Step {
        int quads;
        int vertex_capacity;
        int index_capacity;
        bool grows;
    };
    const std::array<Step, 6> steps = {{
        {32, 128, 256, true},
        {33, 256, 256, true},
        {64, 256, 512, true},
        {65, 512, 512, true},
        {10, 512, 512, false},
        {65, 512, 512, false},
    }};
    Mesh& mesh = Mesh::Create("Dynamic Tracks");
    std::vector<TrackVertex> vertices(65 * 4);
    std::vector<std::uint32_t> indices(65 * 6);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.quads);
        const std::uint32_t version = mesh.StorageVersion();
        mesh.SetVertexBufferParams(step.quads * 4, TrackLayout());
        mesh.SetIndexBufferParams(step.quads * 6);
        mesh.SetVertexBufferData(std::span<const TrackVertex>(vertices), 0, 0, step.quads * 4);
        mesh.SetIndexBufferData(indices, 0, 0, step.quads * 6);
        EXPECT_EQ(mesh.VertexCount(), step.quads * 4);
        EXPECT_EQ(mesh.VertexCapacity(), step.vertex_capacity);
        EXPECT_EQ(mesh.IndexCapacity(), step.index_capacity);
        EXPECT_EQ(mesh.StorageVersion() != version, step.grows);
    }
    Object::DestroyImmediate(mesh);
}

// Writes mark the union of what they touched since the last upload, in vertices and indices.
TEST_F(MeshTest, WritesMarkDirtyRanges) {
    Mesh& mesh = Mesh::Create("Dirty");
    std::vector<TrackVertex> vertices(16);
    mesh.SetVertexBufferParams(16, TrackLayout());
    mesh.ClearDirty();
    mesh.SetVertexBufferData(std::span<const TrackVertex>(vertices), 0, 8, 4);
    mesh.SetVertexBufferData(std::span<const TrackVertex>(vertices), 2, 2, 2);
    EXPECT_EQ(mesh.VertexDirty().begin, 2);
    EXPECT_EQ(mesh.VertexDirty().end, 12);
    EXPECT_TRUE(mesh.IndexDirty().Empty());
    mesh.ClearDirty();
    EXPECT_TRUE(mesh.VertexDirty().Empty());
    Object::DestroyImmediate(mesh);
}

// Out-of-range writes and submeshes are refused instead of running past the storage, and
// records of the wrong size for the layout are refused.
TEST_F(MeshTest, RefusesWritesOutsideTheBuffers) {
    Mesh& mesh = Mesh::Create("Checked");
    std::vector<TrackVertex> vertices(8);
    std::vector<std::uint32_t> indices(6);
    mesh.SetVertexBufferParams(4, TrackLayout());
    mesh.SetIndexBufferParams(6);
    EXPECT_THROW(mesh.SetVertexBufferData(std::span<const TrackVertex>(vertices), 0, 2, 4),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(mesh.SetIndexBufferData(indices, 0, 1, 6), ArgumentOutOfRangeException);
    const std::array<float, 4> wrong_record{};
    EXPECT_THROW(mesh.SetVertexBufferData(std::span<const std::array<float, 4>>(&wrong_record, 1), 0, 0, 1),
                 ArgumentException);
    mesh.SetSubMeshCount(2);
    EXPECT_THROW(mesh.SetSubMesh(2, {}), ArgumentOutOfRangeException);
    EXPECT_THROW(mesh.SetSubMesh(1, {4, 6}), ArgumentOutOfRangeException);
    mesh.SetSubMesh(1, {0, 6});
    EXPECT_EQ(mesh.GetSubMesh(1).index_count, 6);
    Object::DestroyImmediate(mesh);
}

// Bounds cover the positions in use, read from wherever the layout puts them.
TEST_F(MeshTest, RecalculatesBoundsFromPositions) {
    Mesh& mesh = Mesh::Create("Bounds");
    std::vector<TrackVertex> vertices(3);
    vertices[0].position[0] = -2.0f;
    vertices[1].position[1] = 4.0f;
    vertices[2].position[2] = 6.0f;
    mesh.SetVertexBufferParams(3, TrackLayout());
    mesh.SetVertexBufferData(std::span<const TrackVertex>(vertices), 0, 0, 3);
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().Min(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_EQ(mesh.GetBounds().Max(), Vector3(0.0f, 4.0f, 6.0f));
    Object::DestroyImmediate(mesh);
}

// A mesh renderer draws the mesh of the filter its object has now: one added after the first
// draw, its mesh switched, and after it is destroyed, one added in its place.
TEST_F(MeshTest, MeshRendererFollowsItsObjectsFilter) {
    Mesh& first = Mesh::Create("First");
    Mesh& second = Mesh::Create("Second");
    GameObject& object = GameObject::Create("Drawn");
    const MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer.DrawMesh(), nullptr);
    MeshFilter& filter = object.AddComponent<MeshFilter>();
    filter.SetSharedMesh(&first);
    EXPECT_EQ(renderer.DrawMesh(), &first);
    filter.SetSharedMesh(&second);
    EXPECT_EQ(renderer.DrawMesh(), &second);
    Object::DestroyImmediate(filter);
    EXPECT_EQ(renderer.DrawMesh(), nullptr);
    object.AddComponent<MeshFilter>().SetSharedMesh(&first);
    EXPECT_EQ(renderer.DrawMesh(), &first);
    Object::DestroyImmediate(object);
    Object::DestroyImmediate(first);
    Object::DestroyImmediate(second);
}

}  // namespace
}  // namespace Engine

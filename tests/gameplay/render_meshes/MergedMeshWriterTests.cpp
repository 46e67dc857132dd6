#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "gameplay/render/meshes/MergedMeshWriter.h"
#include "gameplay/render/meshes/NoteAtlasCache.h"

namespace Lumivane::Gameplay::Render {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr AtlasRect kUnit{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
constexpr Engine::Color32 kWhite{255, 255, 255, 255};

// Body vertices whose line-square coordinates are given; side values pick the 0.5 side.
void AddBodyTriangle(MergedMeshWriter& writer, std::vector<Vector2> uv, std::vector<float> sides) {
    int first = -1;
    for (std::size_t k = 0; k < uv.size(); ++k) {
        const int index =
            writer.AddBodyVertex({uv[k].x, uv[k].y, 0.0f}, 0.5f, uv[k], 0.6f, 1.0f, sides[k], kWhite);
        first = first < 0 ? index : first;
    }
    writer.AddTriangle(first, first + 1, first + 2);
}

// Body triangles are clipped to the line sprite's square: inside passes unchanged, outside one
// plane is dropped, straddling u = 1 gives 3 or 4 vertices, straddling the corner 5 (only the
// crossings are new vertices; kept corners are shared), and a triangle across 0.5 in the side value
// is copied whole even when partly outside.
TEST(MergedMeshWriterTest, ClipCases) {
    struct Case {
        const char* name;
        std::vector<Vector2> uv;
        std::vector<float> sides;
        int clip_indices;
        int crossings;
    };
    const std::vector<Case> cases = {
        {"inside", {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.8f}}, {0, 0, 0}, 3, 0},
        {"outside u >= 0", {{-0.5f, 0.2f}, {-0.2f, 0.5f}, {-0.3f, 0.8f}}, {0, 0, 0}, 0, 0},
        {"two corners past u = 1", {{0.5f, 0.5f}, {1.5f, 0.2f}, {1.5f, 0.8f}}, {1, 1, 1}, 3, 2},
        {"one corner past u = 1", {{0.5f, 0.2f}, {1.5f, 0.5f}, {0.5f, 0.8f}}, {0, 0, 0}, 6, 2},
        {"across the corner", {{0.2f, 0.8f}, {0.8f, 0.2f}, {1.4f, 1.4f}}, {0, 0, 0}, 9, 3},
        {"across side 0.5", {{0.5f, 0.2f}, {1.5f, 0.5f}, {0.5f, 0.8f}}, {0, 1, 0}, 3, 0},
    };
    Engine::Mesh& mesh = Engine::Mesh::Create("LongNoteMerged");
    for (const Case& c : cases) {
        MergedMeshWriter writer;
        writer.Reset(mesh);
        writer.SetSprites(kUnit, kUnit, false);
        AddBodyTriangle(writer, c.uv, c.sides);
        EXPECT_EQ(writer.ClipLines(writer.BodyIndexCount()), c.clip_indices) << c.name;
        EXPECT_EQ(writer.VertexCount(), 3 + c.crossings) << c.name;
        for (int k = 0; k < writer.ClipIndexCount(); ++k) {
            const MergedVertex& v = writer.Vertex(static_cast<int>(writer.ClipIndices()[k]));
            if (c.crossings > 0) {
                EXPECT_GE(v.uv1.x, -1e-6f) << c.name;
                EXPECT_LE(v.uv1.x, 1.0f + 1e-6f) << c.name;
                EXPECT_LE(v.uv1.y, 1.0f + 1e-6f) << c.name;
                // Every attribute is interpolated: the line UV follows the clipped square UV.
                EXPECT_NEAR(v.uv3.x, v.uv1.x, 1e-5f) << c.name;
            }
        }
    }
    Engine::Object::DestroyImmediate(mesh);
}

// Moving the hook block behind the slide block keeps each block's order.
TEST(MergedMeshWriterTest, RotateBlocksMovesTheFirstBlockBehind) {
    Engine::Mesh& mesh = Engine::Mesh::Create("LongNoteMerged");
    MergedMeshWriter writer;
    writer.Reset(mesh);
    for (int k = 0; k < 5; ++k) {
        writer.AddVertex({0.0f, 0.0f, 0.0f});
    }
    writer.AddTriangle(0, 1, 2);
    writer.AddTriangle(3, 4, 0);
    writer.AddTriangle(1, 3, 4);
    writer.RotateBlocks(3, 0);
    const std::vector<std::uint32_t> expected = {3, 4, 0, 1, 3, 4, 0, 1, 2};
    EXPECT_EQ(std::vector<std::uint32_t>(writer.BodyIndices().begin(), writer.BodyIndices().begin() + 9),
              expected);
    Engine::Object::DestroyImmediate(mesh);
}

class MergedMeshCameraTest : public Engine::Testing::RenderTest {
  protected:
    Engine::Camera& MakeCamera() {
        Engine::GameObject& object = Engine::GameObject::Create("Camera");
        return object.AddComponent<Engine::Camera>();
    }
    static Engine::Matrix4x4 ViewProjection(const Engine::Camera& camera) {
        return camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    }
    static void AddQuad(MergedMeshWriter& writer, float half, float z) {
        const int a = writer.AddBodyVertex({-half, -half, z}, 0.0f, {0.0f, 0.0f}, 0.6f, 1.0f, 0.0f, kWhite);
        writer.AddBodyVertex({half, -half, z}, 1.0f, {1.0f, 0.0f}, 0.6f, 1.0f, 0.0f, kWhite);
        writer.AddBodyVertex({-half, half, z}, 0.0f, {0.0f, 1.0f}, 0.6f, 1.0f, 0.0f, kWhite);
        writer.AddBodyVertex({half, half, z}, 1.0f, {1.0f, 1.0f}, 0.6f, 1.0f, 0.0f, kWhite);
        writer.AddQuad(a, a + 1, a + 2, a + 3);
    }
};

// Bodies behind the camera cover nothing and leave the screen rectangle zero; a quad larger than
// the view covers the whole screen once; triangles past the first n count for the rectangle only.
TEST_F(MergedMeshCameraTest, CoverageAndScreenRect) {
    Engine::Camera& camera = MakeCamera();
    Engine::Mesh& mesh = Engine::Mesh::Create("LongNoteMerged");
    MergedMeshWriter writer;
    writer.Reset(mesh);
    writer.SetSprites(kUnit, kUnit, false);
    EXPECT_EQ(writer.Coverage(ViewProjection(camera), 0), 0.0f);

    AddQuad(writer, 5.0f, -10.0f);
    EXPECT_EQ(writer.Coverage(ViewProjection(camera), writer.BodyIndexCount()), 0.0f);
    EXPECT_EQ(writer.ScreenRect(), Engine::Vector4::Zero());

    writer.Reset(mesh);
    AddQuad(writer, 100.0f, 10.0f);
    EXPECT_NEAR(writer.Coverage(ViewProjection(camera), writer.BodyIndexCount()), 1.0f, 1e-4f);
    EXPECT_NEAR(writer.ScreenRect().x, 0.0f, 1e-5f);
    EXPECT_NEAR(writer.ScreenRect().w, 1.0f, 1e-5f);

    EXPECT_EQ(writer.Coverage(ViewProjection(camera), 0), 0.0f);
    EXPECT_NEAR(writer.ScreenRect().z, 1.0f, 1e-5f);
}

// Finish writes sides, bodies and clipped lines as three submeshes and forgets the clip vertices;
// the vertices were written in the mesh's storage, past its first capacity.
TEST_F(MergedMeshCameraTest, FinishWritesThreeSubmeshes) {
    Engine::Mesh& mesh = Engine::Mesh::Create("LongNoteMerged");
    MergedMeshWriter writer;
    writer.Reset(mesh);
    writer.SetSprites(kUnit, kUnit, false);
    AddQuad(writer, 1.0f, 5.0f);
    writer.AddSideQuad({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -0.05f, 0.0f}, {0.0f, 0.0f},
                       {1.0f, 0.0f}, kWhite);
    for (int k = 0; k < 300; ++k) {
        writer.AddVertex({static_cast<float>(k), 0.0f, 0.0f});
    }
    writer.Finish(writer.BodyIndexCount());
    ASSERT_EQ(mesh.SubMeshCount(), 3);
    EXPECT_EQ(mesh.GetSubMesh(0).index_count, 6);
    EXPECT_EQ(mesh.GetSubMesh(1).index_count, 6);
    EXPECT_EQ(mesh.GetSubMesh(2).index_count, 6);
    EXPECT_EQ(mesh.VertexCount(), 308);
    EXPECT_EQ(writer.VertexCount(), 308);
    EXPECT_EQ(mesh.VertexDirty().end, 308);
    MergedVertex last;
    std::memcpy(&last, mesh.VertexBytes().data() + 307 * sizeof(MergedVertex), sizeof(last));
    EXPECT_EQ(last.position.x, 299.0f);
    EXPECT_EQ(&writer.Vertex(307), reinterpret_cast<const MergedVertex*>(mesh.VertexBytes().data()) + 307);
    EXPECT_TRUE(writer.HasBody());
    EXPECT_TRUE(writer.HasSides());
}

// Large batches are clipped and measured in runs on the writer's workers: the clip vertices and
// indices, the coverage and the screen rectangle are exactly those of a writer without workers.
// The strip has rows wider than the line, rows straddling the square's v edges (so corners are
// clipped across both axes), rows wholly outside and rows behind the camera.
TEST_F(MergedMeshCameraTest, WorkersClipAndMeasureAsOneThread) {
    Engine::Camera& camera = MakeCamera();
    const auto build = [](MergedMeshWriter& writer, Engine::Mesh& mesh) {
        writer.Reset(mesh);
        writer.SetSprites(kUnit, kUnit, true);
        int previous = -1;
        for (int row = 0; row < 3000; ++row) {
            const float z = -5.0f + static_cast<float>(row) * 0.02f;
            const float u = 0.4f + 0.1f * static_cast<float>(row % 9);
            const float v = -0.3f + 1.6f * static_cast<float>(row % 50) / 49.0f;
            const float x = static_cast<float>(row % 13) - 6.0f;
            const int a = writer.AddBodyVertex({x - 1.0f, -1.0f, z}, 0.0f, {0.5f - u, v}, 0.6f, 2.0f,
                                               row % 97 == 0 ? 1.0f : 0.0f, kWhite);
            writer.AddBodyVertex({x + 1.0f, -1.0f, z}, 1.0f, {0.5f + u, v}, 0.6f, 2.0f, 0.0f, kWhite);
            if (previous >= 0) {
                writer.AddQuad(previous, previous + 1, a, a + 1);
            }
            previous = a;
        }
    };
    Engine::Mesh& parallel_mesh = Engine::Mesh::Create("LongNoteMerged");
    Engine::Mesh& serial_mesh = Engine::Mesh::Create("LongNoteMerged");
    MergedMeshWriter parallel(3);
    MergedMeshWriter serial(0);
    for (int frame = 0; frame < 3; ++frame) {
        build(parallel, parallel_mesh);
        build(serial, serial_mesh);
        const int n = parallel.BodyIndexCount() - 30;
        EXPECT_EQ(parallel.Coverage(ViewProjection(camera), n), serial.Coverage(ViewProjection(camera), n));
        EXPECT_EQ(parallel.ScreenRect(), serial.ScreenRect());
        ASSERT_EQ(parallel.ClipLines(n), serial.ClipLines(n));
        ASSERT_EQ(parallel.VertexCount(), serial.VertexCount());
        for (int k = 0; k < parallel.ClipIndexCount(); ++k) {
            const std::size_t at = static_cast<std::size_t>(k);
            ASSERT_EQ(parallel.ClipIndices()[at], serial.ClipIndices()[at]) << "clip index " << k;
            const MergedVertex& a = parallel.Vertex(static_cast<int>(parallel.ClipIndices()[at]));
            const MergedVertex& b = serial.Vertex(static_cast<int>(serial.ClipIndices()[at]));
            ASSERT_EQ(std::memcmp(&a, &b, sizeof(MergedVertex)), 0) << "clip vertex of index " << k;
        }
    }
    EXPECT_GT(parallel.ClipIndexCount(), parallel.BodyIndexCount());
    Engine::Object::DestroyImmediate(parallel_mesh);
    Engine::Object::DestroyImmediate(serial_mesh);
}

// Atlas lookups: a sprite's rect maps its unit square onto its place in the page; a missing
// sprite and a sprite on a second page are errors with their texts.
TEST_F(MergedMeshCameraTest, AtlasCache) {
    EXPECT_THROW(NoteAtlasCache(nullptr), Engine::ArgumentNullException);
    Engine::Texture2D& page = Engine::Texture2D::Create("Page", 256, 128);
    Engine::Texture2D& other = Engine::Texture2D::Create("Other", 16, 16);
    Engine::SpriteAtlas& atlas = Engine::SpriteAtlas::Create("NoteAtlas");
    atlas.Add(Engine::Sprite::Create("HookBody", &page, {64.0f, 32.0f, 64.0f, 64.0f}, {0.5f, 0.0f}));
    atlas.Add(Engine::Sprite::Create("Stray", &other, {0.0f, 0.0f, 16.0f, 16.0f}, {0.5f, 0.5f}));
    NoteAtlasCache cache(&atlas);
    const AtlasRect rect = cache.LookupByName("HookBody");
    EXPECT_NEAR(rect.Map(0.0f, 0.0f).x, 0.25f, 1e-6f);
    EXPECT_NEAR(rect.Map(0.0f, 0.0f).y, 0.25f, 1e-6f);
    EXPECT_NEAR(rect.Map(1.0f, 1.0f).x, 0.5f, 1e-6f);
    EXPECT_NEAR(rect.Map(1.0f, 1.0f).y, 0.75f, 1e-6f);
    EXPECT_EQ(cache.Page(), &page);
    try {
        cache.LookupByName("Missing");
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "NoteAtlas is missing the long-note sprite 'Missing'.");
    }
    try {
        cache.LookupByName("Stray");
        ADD_FAILURE();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Long-note sprites must fit on one NoteAtlas page.");
    }
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

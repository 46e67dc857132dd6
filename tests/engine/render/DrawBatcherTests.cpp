#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteVertex.h"
#include "support/UnitQuadMesh.h"

namespace Engine {
namespace {

// Unit quads seen by a perspective camera 10 units away, where one unit is about 94 pixels.
class DrawBatcherTest : public Testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject& camera_object = GameObject::Create("Camera");
        camera_object.GetTransform().SetPosition({0, 0, -10});
        camera_ = &camera_object.AddComponent<Camera>();
        quad_ = &Lumivane::Testing::CreateUnitQuadMesh("Quad");
        ShaderPass blended;
        blended.state = RenderState::AlphaBlended();
        blended.batchable = true;
        ShaderPass fixed = blended;
        fixed.batchable = false;
        ShaderPass depth;
        depth.state.color_write = false;
        depth.batchable = true;
        for (const auto& [name, pass] :
             {std::pair{"A", blended}, {"B", blended}, {"X", fixed}, {"D", depth}, {"E", depth}}) {
            Shader& shader =
                Shader::Create(std::string("Tests/Batch ") + name, {pass}, Shader::kTransparentQueue);
            shaders_.push_back(&shader);
            materials_[name[0]] = &Material::Create(&shader, name);
        }
    }
    void TearDown() override {
        for (const auto& [name, material] : materials_)
            Object::DestroyImmediate(*material);
        for (Shader* shader : shaders_)
            Object::DestroyImmediate(*shader);
        Object::DestroyImmediate(*quad_);
        RenderTest::TearDown();
    }

    // Quads are drawn in the order they are added (by sorting order).
    MeshRenderer& Add(char material, float x, float y = 0.0f) {
        GameObject& object = GameObject::Create(std::string(1, material));
        object.GetTransform().SetPosition({x, y, 0});
        object.AddComponent<MeshFilter>().SetSharedMesh(quad_);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(materials_.at(material));
        renderer.SetSortingOrder(order_++);
        return renderer;
    }

    // The draws as "material x quads", in order.
    std::vector<std::string> Record() {
        RenderPipeline::Default().Record(*camera_, draws_);
        std::vector<std::string> names;
        for (const DrawCommand& draw : draws_)
            names.push_back(draw.material->Name() + "x" +
                            std::to_string(draw.mesh->GetSubMesh(draw.sub_mesh).index_count / 6));
        return names;
    }

    Camera* camera_ = nullptr;
    Mesh* quad_ = nullptr;
    std::vector<Shader*> shaders_;
    std::map<char, Material*> materials_;
    std::vector<DrawCommand> draws_;
    int order_ = 0;
};

// Quads of one material merge into one draw of world-space geometry with the identity matrix:
// each quad's corners moved by its own matrix, its indices moved past the quads before it.
TEST_F(DrawBatcherTest, MergedGeometryIsInWorldSpace) {
    Add('A', -3.0f);
    MeshRenderer& turned = Add('A', 3.0f);
    turned.GetTransform().SetRotation(Quaternion::Euler(0, 0, 90));
    turned.GetTransform().SetLocalScale({2, 1, 1});
    ASSERT_EQ(Record(), (std::vector<std::string>{"Ax2"}));
    const DrawCommand& draw = draws_[0];
    EXPECT_EQ(draw.object_to_world, Matrix4x4::Identity());
    const SubMeshDescriptor& part = draw.mesh->GetSubMesh(draw.sub_mesh);
    const std::span<const std::uint32_t> indices = draw.mesh->Indices().subspan(part.index_start, 12);
    const auto base = static_cast<std::uint32_t>(part.first_vertex);
    EXPECT_EQ(std::vector<std::uint32_t>(indices.begin() + 6, indices.end()),
              (std::vector<std::uint32_t>{base + 4, base + 6, base + 5, base + 5, base + 6, base + 7}));
    auto position = [&](std::uint32_t vertex) {
        SpriteVertex record;
        std::memcpy(&record, draw.mesh->VertexBytes().data() + vertex * sizeof(SpriteVertex), sizeof(record));
        return record.position;
    };
    // Corner 1 of the turned quad, (0.5, -0.5) scaled to (1, -0.5) and turned a quarter: (0.5, 1) + (3, 0).
    const Vector3 corner = position(indices[6 + 2]);
    EXPECT_NEAR(corner.x, 3.5f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_NEAR(position(indices[0]).x, -3.5f, 1e-5f);
}

// A draw moves ahead of draws of other kinds only where it does not meet them on screen; it
// never passes a draw that does not batch, and different user values stay apart. Depth-only
// draws pass each other anywhere.
TEST_F(DrawBatcherTest, OrderIsKeptWhereDrawsOverlap) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, float>> quads;
        std::vector<std::string> draws;
    };
    const std::vector<Case> cases = {
        {"apart", {{'A', -3}, {'B', 0}, {'A', 3}}, {"Ax2", "Bx1"}},
        {"the second A overlaps B", {{'A', -3}, {'B', 0}, {'A', 0.5f}}, {"Ax1", "Bx1", "Ax1"}},
        {"within two pixels of B", {{'A', -3}, {'B', 0}, {'A', 1.02f}}, {"Ax1", "Bx1", "Ax1"}},
        {"a draw that does not batch",
         {{'A', -3}, {'X', 0}, {'X', 3}, {'A', 3}},
         {"Ax1", "Xx1", "Xx1", "Ax1"}},
        {"depth only", {{'D', 0}, {'E', 0}, {'D', 0.2f}}, {"Dx2", "Ex1"}},
        {"depth only does not pass colour", {{'D', 0}, {'A', 0}, {'D', 0.2f}}, {"Dx1", "Ax1", "Dx1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> objects;
        for (const auto& [material, x] : c.quads)
            objects.push_back(&Add(material, x).GetGameObject());
        EXPECT_EQ(Record(), c.draws);
        for (GameObject* object : objects)
            Object::DestroyImmediate(*object);
    }
    Add('A', -3.0f).SetShaderUserValue(1);
    Add('A', 3.0f).SetShaderUserValue(2);
    EXPECT_EQ(Record(), (std::vector<std::string>{"Ax1", "Ax1"}));
}

}  // namespace
}  // namespace Engine

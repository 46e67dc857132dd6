/*
 * Records a camera's frame into a list of draw commands and compares that list with the expected
 * one, so order, culling and state are checked without reading pixels. The fixture builds one
 * camera, one triangle mesh and one two-pass shader, and tests add renderers that share them but
 * have their own materials. The pipeline walks the scene and its features and fills the list,
 * which is then flattened to strings for comparison. The application must be started before scene
 * objects are made, and it is shut down last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SpriteVertex.h"

namespace Engine {
namespace {

// Draws the transparent renderers a second time through their NoteAlpha pass. A material without
// that tag, or with it switched off, adds no command here.
class TaggedFeature final : public RenderFeature {
  public:
    RenderStage Stage() const override { return RenderStage::AfterTransparents; }
    void Record(RenderContext& context) override {
        StencilState counting;
        counting.enabled = true;
        counting.pass = StencilOp::IncrementSaturate;
        // Set before drawing, because the commands that follow carry this name and the expected
        // strings start with it.
        context.SetPassName("NoteRender");
        context.DrawRenderers("NoteAlpha", RendererFilter::Transparent(), SortCriteria::CommonTransparent,
                              counting);
    }
};

class RenderPipelineTest : public Testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        GameObject& camera_object = GameObject::Create("Camera");
        // Ten units behind the origin, so an object at z 5 is 15 away and one at z 20 is 30 away;
        // the sorting expectations rest on these distances.
        camera_object.GetTransform().SetPosition({0, 0, -10});
        camera_ = &camera_object.AddComponent<Camera>();
        mesh_ = &Mesh::Create("Quad");
        const SpriteVertex vertices[3] = {};
        const std::uint32_t indices[3] = {0, 1, 2};
        // Sizes come before data, and the index count before the submesh, since writes and submesh
        // ranges are checked against the sizes already set.
        mesh_->SetVertexBufferParams(3, SpriteVertex::Layout());
        mesh_->SetVertexBufferData(std::span<const SpriteVertex>(vertices), 0, 0, 3);
        mesh_->SetIndexBufferParams(3);
        mesh_->SetIndexBufferData(indices, 0, 0, 3);
        mesh_->SetSubMeshCount(1);
        mesh_->SetSubMesh(0, {0, 3});
        // The untagged pass gets index 0 and the tagged one index 1, which is the number after the
        // slash in the expected names.
        ShaderPass base;
        ShaderPass alpha;
        alpha.tag = "NoteAlpha";
        shader_ = &Shader::Create("Tests/Note", {base, alpha}, Shader::kTransparentQueue);
    }
    void TearDown() override {
        // Features are dropped while the application still runs, and materials are destroyed
        // before the shader they were created from.
        pipeline_.ClearFeatures();
        for (Material* material : materials_)
            Object::DestroyImmediate(*material);
        Object::DestroyImmediate(*mesh_);
        Object::DestroyImmediate(*shader_);
        RenderTest::TearDown();
    }

    // The object and its material share the name, so a recorded command can be traced back to its
    // renderer. A material per renderer lets a test switch a pass off for one of them alone.
    MeshRenderer& Add(const char* name, Shader& shader, float z, int layer = 0) {
        GameObject& object = GameObject::Create(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition({0, 0, z});
        object.AddComponent<MeshFilter>().SetSharedMesh(mesh_);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        Material& material = Material::Create(&shader, name);
        materials_.push_back(&material);
        renderer.SetSharedMaterial(&material);
        return renderer;
    }

    // Gives pass name, material name and pass index, as in "NoteRender:far note/1".
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const DrawCommand& draw : draws_)
            names.push_back(std::string(draw.pass_name) + ":" + draw.material->Name() + "/" +
                            std::to_string(draw.pass_index));
        return names;
    }

    RenderPipeline pipeline_;
    Camera* camera_ = nullptr;
    Mesh* mesh_ = nullptr;
    Shader* shader_ = nullptr;
    std::vector<Material*> materials_;
    // Each recording replaces the contents, so tests reuse it without clearing.
    std::vector<DrawCommand> draws_;
};

// Opaques draw first and front to back, transparents after them back to front, and a feature's
// tagged passes come after both, carrying the stencil state it asked for.
TEST_F(RenderPipelineTest, StagesRunInOrderWithTheirSorting) {
    Shader& opaque = *Shader::Find("Unlit/Color");
    Add("far opaque", opaque, 20);
    Add("near opaque", opaque, 5);
    Add("near note", *shader_, 5);
    Add("far note", *shader_, 20);
    pipeline_.AddFeature(std::make_unique<TaggedFeature>());
    pipeline_.Record(*camera_, draws_);
    const std::vector<std::string> expected = {
        "DrawOpaqueObjects:near opaque/0",
        "DrawOpaqueObjects:far opaque/0",
        "DrawTransparentObjects:far note/0",
        "DrawTransparentObjects:near note/0",
        "NoteRender:far note/1",
        "NoteRender:near note/1",
    };
    EXPECT_EQ(Names(), expected);
    // Index 2 is the first ordinary transparent draw and index 4 the first from the feature, so
    // the override must not leak into the former.
    EXPECT_FALSE(draws_[2].stencil_override.has_value());
    ASSERT_TRUE(draws_[4].stencil_override.has_value());
    EXPECT_EQ(draws_[4].stencil_override->pass, StencilOp::IncrementSaturate);
}

// Switching a pass tag off on a material drops only that pass; sorting order wins over
// distance; renderers on layers outside the camera's mask or disabled are not drawn.
TEST_F(RenderPipelineTest, PassSwitchesOrderAndMasks) {
    MeshRenderer& a = Add("a", *shader_, 20);
    MeshRenderer& b = Add("b", *shader_, 30);
    MeshRenderer& hidden = Add("hidden", *shader_, 10, 5);
    MeshRenderer& off = Add("off", *shader_, 10);
    a.SetSortingOrder(2);
    b.GetMaterial(0)->SetShaderPassEnabled("NoteAlpha", false);
    off.SetEnabled(false);
    // Clears bit 5 and keeps the other layers, which leaves out the renderer placed on layer 5.
    camera_->SetCullingMask(~(1u << 5));
    pipeline_.AddFeature(std::make_unique<TaggedFeature>());
    pipeline_.Record(*camera_, draws_);
    const std::vector<std::string> expected = {
        "DrawTransparentObjects:b/0",
        "DrawTransparentObjects:a/0",
        "NoteRender:a/1",
    };
    EXPECT_EQ(Names(), expected);
    (void)hidden;
}

// What a camera's lists draw is read afresh for each recording: a pass switched off, a renderer
// enabled and a layer moved since the last one all show in the next.
TEST_F(RenderPipelineTest, ChangesBetweenRecordingsShowInTheNext) {
    MeshRenderer& a = Add("a", *shader_, 20);
    MeshRenderer& b = Add("b", *shader_, 10);
    MeshRenderer& later = Add("later", *shader_, 30);
    later.SetEnabled(false);
    pipeline_.AddFeature(std::make_unique<TaggedFeature>());
    pipeline_.Record(*camera_, draws_);
    const std::vector<std::string> first = {
        "DrawTransparentObjects:a/0",
        "DrawTransparentObjects:b/0",
        "NoteRender:a/1",
        "NoteRender:b/1",
    };
    EXPECT_EQ(Names(), first);
    // From here on, a loses its tagged pass, b moves to a layer the mask then excludes, and the
    // renderer at z 30 joins. Being farther than a, it is drawn first.
    a.GetMaterial(0)->SetShaderPassEnabled("NoteAlpha", false);
    later.SetEnabled(true);
    b.GetGameObject().SetLayer(5);
    camera_->SetCullingMask(~(1u << 5));
    pipeline_.Record(*camera_, draws_);
    const std::vector<std::string> second = {
        "DrawTransparentObjects:later/0",
        "DrawTransparentObjects:a/0",
        "NoteRender:later/1",
    };
    EXPECT_EQ(Names(), second);
}

// A begin-camera handler sees each camera and its command buffer's draws are listed for that
// camera, in the buffer's target, apart from the camera's own frame; a removed handler adds none.
TEST_F(RenderPipelineTest, BeginCameraHandlersRunCommandBuffersIntoTheirTargets) {
    RenderTarget& target = RenderTarget::Create("Body", 4, 2);
    Material& material = Material::Create(shader_, "body");
    materials_.push_back(&material);
    CommandBuffer buffer("Sky Body");
    std::vector<const Camera*> seen;
    // The handler captures the buffer and the list by reference while the pipeline outlives both,
    // so it has to be removed before this test returns.
    const EventHandlerId id = pipeline_.BeginCameraRendering.Add([&](RenderContext& context) {
        seen.push_back(&context.GetCamera());
        // The buffer is reused between calls; without clearing, a later call would submit the
        // earlier draws again.
        buffer.Clear();
        buffer.SetRenderTarget(target);
        buffer.DrawProcedural(Matrix4x4::Identity(), material, 0, 3);
        context.ExecuteCommandBuffer(buffer);
    });
    pipeline_.BeginCamera(*camera_, draws_);
    ASSERT_EQ(draws_.size(), 1u);
    EXPECT_EQ(draws_[0].target, &target);
    EXPECT_EQ(draws_[0].mesh, nullptr);
    EXPECT_EQ(draws_[0].procedural_vertex_count, 3);
    EXPECT_EQ(Names(), std::vector<std::string>{"Sky Body:body/0"});
    EXPECT_EQ(seen, std::vector<const Camera*>{camera_});
    // Recording does not run the handler, and the scene has no renderers, so the list from the
    // step before is emptied.
    pipeline_.Record(*camera_, draws_);
    EXPECT_TRUE(draws_.empty());
    pipeline_.BeginCameraRendering.Remove(id);
    pipeline_.BeginCamera(*camera_, draws_);
    EXPECT_TRUE(draws_.empty());
    // By now the list is empty, so no command still points at the target.
    Object::DestroyImmediate(target);
}

}  // namespace
}  // namespace Engine

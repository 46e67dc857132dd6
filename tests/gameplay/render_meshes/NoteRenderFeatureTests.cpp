/*
 * Records the draws of a render pipeline that owns a NoteRenderFeature and checks their order,
 * their stencil states and the choice of render path. Add creates an object whose shader has one
 * pass per given tag; Recorded then runs the pipeline for the fixture's camera and lists the note
 * draws as material name and pass index. The path test asks a separate feature instead, and steers
 * it through the static Coverage and Camera.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/SpriteVertex.h"
#include "gameplay/render/notes/NoteRenderFeature.h"

namespace Lumivane::Gameplay::Render {
namespace {

class NoteRenderFeatureTest : public Engine::Testing::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        Engine::GameObject& camera_object = Engine::GameObject::Create("Camera");
        camera_object.GetTransform().SetPosition({0, 0, -10});
        camera_ = &camera_object.AddComponent<Engine::Camera>();
        mesh_ = &Engine::Mesh::Create("Quad");
        // All three vertices are zero, so the triangle has no area; the tests look at recorded
        // commands and never at pixels.
        const Engine::SpriteVertex vertices[3] = {};
        const std::uint32_t indices[3] = {0, 1, 2};
        mesh_->SetVertexBufferParams(3, Engine::SpriteVertex::Layout());
        mesh_->SetVertexBufferData(std::span<const Engine::SpriteVertex>(vertices), 0, 0, 3);
        mesh_->SetIndexBufferParams(3);
        mesh_->SetIndexBufferData(indices, 0, 0, 3);
        mesh_->SetSubMeshCount(1);
        mesh_->SetSubMesh(0, {0, 3});
        pipeline_.AddFeature(std::make_unique<NoteRenderFeature>());
    }
    void TearDown() override {
        // The pipeline is a member and would outlive this function, so its features are released
        // here, before the base class tears down the engine.
        pipeline_.ClearFeatures();
        RenderTest::TearDown();
    }

    // The position of a tag in the list becomes the index of its pass, which is the number after
    // the slash in Recorded's result.
    void Add(const char* name, std::vector<const char*> tags) {
        std::vector<Engine::ShaderPass> passes;
        for (const char* tag : tags) {
            Engine::ShaderPass pass;
            pass.tag = tag;
            passes.push_back(pass);
        }
        Engine::Shader& shader =
            Engine::Shader::Create(std::string("Tests/") + name, passes, Engine::Shader::kTransparentQueue);
        Engine::GameObject& object = Engine::GameObject::Create(name);
        object.AddComponent<Engine::MeshFilter>().SetSharedMesh(mesh_);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(&Engine::Material::Create(&shader, name));
    }

    std::vector<std::string> Recorded() {
        // The commands stay in draws_ after the call, so a test can look at their stencil state as
        // well as their names.
        pipeline_.Record(*camera_, draws_);
        std::vector<std::string> names;
        for (const Engine::DrawCommand& draw : draws_) {
            if (std::string(draw.pass_name) == "NoteRender") {
                names.push_back(draw.material->Name() + "/" + std::to_string(draw.pass_index));
            }
        }
        return names;
    }

    Engine::RenderPipeline pipeline_;
    Engine::Camera* camera_ = nullptr;
    Engine::Mesh* mesh_ = nullptr;
    std::vector<Engine::DrawCommand> draws_;
};

// The note layers draw in their fixed order whatever order the renderers came in; bodies count
// in the stencil and the screen pass is limited by it; overlay cameras get no note pass.
TEST_F(NoteRenderFeatureTest, FixedLayerOrder) {
    Add("particles", {"NoteParticle"});
    Add("long", {"LongNoteLine", "NoteScreen", "NoteAlpha", "LongNoteSide"});
    Add("tap", {"ShortNote"});
    Add("track", {"TrackJudgeLine", "TrackBody", "TrackShadow"});
    // Both the objects and the passes inside each shader were added out of drawing order. The
    // track comes first though it was added last, and its pass 2, the shadow, is drawn before its
    // body and judge line.
    const std::vector<std::string> expected = {"track/2", "track/1", "track/0", "tap/0",      "long/3",
                                               "long/2",  "long/1",  "long/0",  "particles/0"};
    EXPECT_EQ(Recorded(), expected);
    const auto stencil = [&](int k) {
        // The nine note draws are taken to be the last ones recorded, so k counts from the first
        // of them: 5 is long/2 (NoteAlpha), 6 is long/1 (NoteScreen) and 7 is long/0
        // (LongNoteLine).
        return draws_[draws_.size() - 9 + static_cast<std::size_t>(k)].stencil_override;
    };
    // The override is optional and must be present before its fields are read.
    ASSERT_TRUE(stencil(5).has_value());
    EXPECT_EQ(stencil(5)->pass, Engine::StencilOp::IncrementSaturate);
    ASSERT_TRUE(stencil(6).has_value());
    EXPECT_EQ(stencil(6)->compare, Engine::CompareFunction::GreaterEqual);
    EXPECT_EQ(stencil(6)->reference, 2);
    EXPECT_FALSE(stencil(7).has_value());

    camera_->SetRenderType(Engine::CameraRenderType::Overlay);
    EXPECT_TRUE(Recorded().empty());
}

// On this device the product composition is unsupported, so even full coverage by the batch's
// own camera takes the standard path.
TEST_F(NoteRenderFeatureTest, StandardPathOnThisDevice) {
    NoteRenderFeature feature;
    NoteRenderFeature::Coverage = 1.0f;
    NoteRenderFeature::Camera = camera_;
    EXPECT_EQ(feature.PathFor(*camera_), NoteRenderPathKind::Standard);
    // Static values outlive the test: later tests would see full coverage and a pointer to this
    // test's camera.
    NoteRenderFeature::Coverage = 0.0f;
    NoteRenderFeature::Camera = nullptr;
}

}  // namespace
}  // namespace Lumivane::Gameplay::Render

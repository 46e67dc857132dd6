#include <gtest/gtest.h>

#include <string>

#include "app/GameRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/particles/ParticleRenderFeature.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/render/views/HookNodeView.h"
#include "gameplay/render/views/RenderService.h"
#include "gameplay/render/views/SlideNodeView.h"
#include "scenes/SceneDataTest.h"
#include "scenes/gameplay_scene/NoteSceneData.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

namespace Render = Gameplay::Render;

class NoteSceneDataTest : public Testing::SceneDataTest {
  protected:
    Render::RenderService& Populated() {
        Engine::GameObject& root = Engine::GameObject::Create("Notes");
        auto& service = Engine::GameObject::Create("Render Service").AddComponent<Render::RenderService>();
        NoteSceneData::Populate(service, root.GetTransform());
        return service;
    }
};

bool HasPass(const Engine::Renderer& renderer, const char* tag) {
    const Engine::Material* material = renderer.SharedMaterial();
    return material != nullptr && material->GetShader()->FindPass(tag) >= 0;
}

TEST_F(NoteSceneDataTest, FillsTheRenderServiceAndItsPoolsStart) {
    Render::RenderService& service = Populated();
    for (const Engine::ObjectTemplate* t :
         {service.tapNoteTemplate, service.trackJudgeLineTemplate, service.trackTapNoteTemplate,
          service.catchNoteTemplate, service.hookNodeTemplate, service.slideNodeTemplate})
        EXPECT_NE(t, nullptr);
    EXPECT_NE(service.trackSprite.Get(), nullptr);
    EXPECT_NE(service.trackMaterial.Get(), nullptr);
    EXPECT_NE(service.longNoteMaterial.Get(), nullptr);
    EXPECT_NE(service.noteAtlas.Get(), nullptr);
    ASSERT_NE(service.hookBodyMeshBuilder.Get(), nullptr);
    ASSERT_NE(service.slideBodyMeshBuilder.Get(), nullptr);
    ASSERT_NE(service.beatLines.Get(), nullptr);
    ASSERT_NE(service.syncLines.Get(), nullptr);
    EXPECT_NE(service.beatLines->lineShader.Get(), nullptr);
    EXPECT_NE(service.beatLines->tapMaterial.Get(), nullptr);
    // Every long-note sprite lies on the one atlas page.
    const Engine::Texture2D* page = service.trackSprite->GetTexture();
    for (const Engine::Sprite* sprite :
         {service.hookBodyMeshBuilder->bodySprite.Get(), service.hookBodyMeshBuilder->lineSprite.Get(),
          service.slideBodyMeshBuilder->bodyTexture.Get(), service.slideBodyMeshBuilder->lineTexture.Get()}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetTexture(), page);
    }
    for (const Engine::WeakHandle<Engine::Transform>* parent :
         {&service.tapNoteParent, &service.trackParent, &service.trackTapNoteParent, &service.catchNoteParent,
          &service.hookNodeParent, &service.slideNodeParent})
        EXPECT_NE(parent->Get(), nullptr);

    app_->RunFrame();
    ASSERT_NE(service.TapPool(), nullptr);
    EXPECT_EQ(service.TapPool()->FreeCount(), Render::RenderService::kPrewarm);
    EXPECT_EQ(service.SlideNodePool()->FreeCount(), Render::RenderService::kPrewarm);
    EXPECT_NE(service.TrackMeshBuilder(), nullptr);
    EXPECT_NE(service.LongNoteMeshBuilder(), nullptr);
}

TEST_F(NoteSceneDataTest, TemplatesCarryTheirRenderersOnTheNotePasses) {
    Render::RenderService& service = Populated();
    for (const Engine::ObjectTemplate* t :
         {service.tapNoteTemplate, service.trackTapNoteTemplate, service.catchNoteTemplate}) {
        Engine::GameObject& note = Engine::Object::Instantiate(*t);
        const auto* renderer = note.GetComponentInChildren<Engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr) << t->Location();
        EXPECT_TRUE(HasPass(*renderer, "ShortNote"));
        EXPECT_TRUE(HasPass(*renderer, "ShortNoteDepth"));
        // Lying on the note plane: the sprite's up runs along the track.
        const Engine::Vector3 up = renderer->GetTransform().Rotation() * Engine::Vector3::Up();
        EXPECT_NEAR(up.z, 1.0f, 1e-5f);
    }
    Engine::GameObject& line = Engine::Object::Instantiate(*service.trackJudgeLineTemplate);
    ASSERT_NE(line.GetComponent<Engine::SpriteRenderer>(), nullptr);
    EXPECT_TRUE(HasPass(*line.GetComponent<Engine::SpriteRenderer>(), "TrackJudgeLine"));

    auto* hook = Engine::Object::Instantiate(*service.hookNodeTemplate).GetComponent<Render::HookNodeView>();
    ASSERT_NE(hook, nullptr);
    for (const auto* renderer :
         {hook->SingleNodeSpriteRenderer.Get(), hook->LinkNodeLeftSpriteRenderer.Get(),
          hook->LinkNodeRightSpriteRenderer.Get(), hook->LinkNodeLineSpriteRenderer.Get()}) {
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(renderer->GetSprite(), nullptr);
    }
    EXPECT_NE(hook->flickEndSprite.Get(), nullptr);
    hook->SetFlick(1, Render::FlickDirection::Right, true);
    EXPECT_EQ(hook->LinkNodeRightSpriteRenderer->GetSprite(), hook->flickEndSprite.Get());

    auto* slide =
        Engine::Object::Instantiate(*service.slideNodeTemplate).GetComponent<Render::SlideNodeView>();
    ASSERT_NE(slide, nullptr);
    slide->SetTip();
    slide->SetTint(1.0f, 0.0f, 0.0f, 1.0f);
    const auto* tip = slide->Tip->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(HasPass(*tip, "ShortNote"));
    EXPECT_EQ(tip->ShaderUserValue(), (Engine::Color32{255, 0, 0, 255}.Packed()));
}

TEST_F(NoteSceneDataTest, AssetsAreMadeOncePerProcess) {
    Render::RenderService& first = Populated();
    Render::RenderService& second = Populated();
    EXPECT_EQ(first.noteAtlas.Get(), second.noteAtlas.Get());
    EXPECT_EQ(first.longNoteMaterial.Get(), second.longNoteMaterial.Get());
    EXPECT_NE(first.tapNoteParent.Get(), second.tapNoteParent.Get());
}

TEST_F(NoteSceneDataTest, TheGamePipelineDrawsNoteParticlesOnce) {
    Engine::RenderPipeline pipeline;
    App::AddRenderFeatures(pipeline);
    Engine::GameObject& camera_object = Engine::GameObject::Create("Camera");
    camera_object.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Engine::Camera& camera = camera_object.AddComponent<Engine::Camera>();
    Engine::GameObject& effect = Engine::GameObject::Create("Effect");
    auto& renderer = effect.AddComponent<Engine::SpriteRenderer>();
    Engine::Texture2D& texture = Engine::Texture2D::Create("Particle", 4, 4);
    renderer.SetSprite(&Engine::Sprite::Create("Particle", &texture, {0.0f, 0.0f, 4.0f, 4.0f}, {0.5f, 0.5f}));
    Engine::Material& material =
        Engine::Material::Create(&Engine::ParticleRenderFeature::NoteParticleShader());
    renderer.SetSharedMaterial(&material);
    std::vector<Engine::DrawCommand> draws;
    pipeline.Record(camera, draws);
    int particle_draws = 0;
    for (const Engine::DrawCommand& draw : draws)
        particle_draws += draw.material == &material ? 1 : 0;
    EXPECT_EQ(particle_draws, 1);
}

}  // namespace
}  // namespace Lumivane::Scenes::GameplayScene

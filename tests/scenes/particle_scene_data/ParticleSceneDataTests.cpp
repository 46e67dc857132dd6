#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderFeature.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "gameplay/particles/ParticleService.h"
#include "scenes/SceneDataTest.h"
#include "scenes/gameplay_scene/ParticleSceneData.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

using Gameplay::Particles::ParticleRing;
using Gameplay::Particles::ParticleService;

class ParticleSceneDataTest : public Testing::SceneDataTest {};

// Every ring of the service gets 20 effects whose systems all draw a texture in the note-particle
// pass; only the holds loop; each grade's word is its own 2 x 2 sheet.
TEST_F(ParticleSceneDataTest, EveryEffectDrawsInTheNoteParticlePass) {
    Engine::Transform& root = Engine::GameObject::Create("Notes").GetTransform();
    auto& service =
        Engine::GameObject::Create("Particles").AddComponent<ParticleService>(ParticleSceneData::Setup(root));
    for (ParticleRing ring :
         {ParticleRing::Tap, ParticleRing::Catch, ParticleRing::HookFlick, ParticleRing::HookPress,
          ParticleRing::SlidePress, ParticleRing::SlideHit, ParticleRing::JudgeText}) {
        const auto* effect = service.RingItem(ring, ParticleService::kRingSize - 1);
        ASSERT_NE(effect, nullptr) << static_cast<int>(ring);
        const bool hold = ring == ParticleRing::HookPress || ring == ParticleRing::SlidePress;
        EXPECT_EQ(effect->Lifetime() > 0.0f, !hold) << static_cast<int>(ring);
        const auto renderers =
            effect->GetGameObject().GetComponentsInChildren<Engine::ParticleSystemRenderer>(true);
        ASSERT_FALSE(renderers.empty());
        for (const Engine::ParticleSystemRenderer* renderer : renderers) {
            const Engine::Material* material = renderer->SharedMaterial();
            ASSERT_NE(material, nullptr);
            EXPECT_GE(material->GetShader()->FindPass(Engine::ParticleRenderFeature::kPassTag), 0);
            ASSERT_NE(material->MainTexture(), nullptr);
        }
    }
    const auto setup = ParticleSceneData::Setup(root);
    std::set<const Engine::Material*> sheets;
    for (const auto& style : {setup.preciseJudgeParticle, setup.erraticJudgeParticle,
                              setup.astrayJudgeParticle, setup.errorJudgeParticle}) {
        ASSERT_NE(style.material, nullptr);
        EXPECT_EQ(style.material->MainTexture()->Width(), 512);
        EXPECT_EQ(style.tilesX, 2);
        EXPECT_EQ(style.tilesY, 2);
        sheets.insert(style.material);
    }
    EXPECT_EQ(sheets.size(), 4u);
}

}  // namespace
}  // namespace Lumivane::Scenes::GameplayScene

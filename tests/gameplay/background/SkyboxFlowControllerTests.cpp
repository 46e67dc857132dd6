#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "gameplay/background/SkyboxFlowController.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Background {
namespace {

using Testing::GameplayRig;

// The sky draws through a copy of its material while the controller lives; the flow follows
// the chart's speed factor and the tints ease in on frame time.
TEST(SkyboxFlowControllerTest, DrivesItsCopyOfTheSkyMaterial) {
    GameplayRig rig;
    rig.Load("OFFSET(0);\nBPM(0,120);\nSV(0,0.5);\nTAP(1000,0);\n");
    Engine::Material& sky = Engine::Material::Create(Engine::Shader::Find("Unlit/Color"), "Sky");
    Engine::GameObject& sky_object = Engine::GameObject::Create("Sky");
    Engine::MeshRenderer& renderer = sky_object.AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(&sky);
    auto& controller = Engine::GameObject::Create("Sky Flow").AddComponent<SkyboxFlowController>(&renderer);
    rig.RunFrame();

    Engine::Material* copy = controller.SkyCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &sky);
    EXPECT_EQ(renderer.SharedMaterial(), copy);

    controller.UpdateFlow(0.0f);
    controller.UpdateFlow(1000.0f);
    EXPECT_NEAR(copy->GetFloat("_FlowTime"), 1.0f, 1e-5f);
    EXPECT_NEAR(copy->GetFloat("_ScrollOffset"), 0.19f, 1e-5f);
    EXPECT_NEAR(copy->GetFloat("_StarStretch"), 50.0f, 1e-4f);

    controller.SetBlood(4.0f);
    for (int i = 0; i < 15; ++i)  // a quarter of a second
        rig.RunFrame();
    EXPECT_EQ(copy->GetFloat("_Blood"), 4.0f);
    EXPECT_EQ(sky.GetFloat("_Blood"), 0.0f);

    Engine::Object::Destroy(controller.GetGameObject());
    rig.RunFrame();
    EXPECT_EQ(renderer.SharedMaterial(), &sky);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Background

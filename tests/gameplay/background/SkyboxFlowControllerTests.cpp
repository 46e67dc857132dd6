/*
 * Drives a SkyboxFlowController through rig frames and direct calls, then reads the results back
 * from the materials, keywords and draw commands it produces. The first test covers the material
 * copy: chart time and tints go in through the controller, and the copy's shader values come out.
 * The second adds a body shader and a camera service, and starts cameras on the default pipeline
 * by hand to see which of them gets the body pass. Both tests advance frames to finish tints and
 * to let a deferred destroy take effect, so the order of frames and checks matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"
#include "gameplay/background/SkyboxFlowController.h"
#include "gameplay/services/ICameraService.h"
#include "tests/gameplay/support/GameplayRig.h"

namespace Lumivane::Gameplay::Background {
namespace {

using Testing::GameplayRig;

// The sky draws through a copy of its material while the controller lives; the flow follows
// the chart's speed factor and the tints ease in on frame time.
TEST(SkyboxFlowControllerTest, DrivesItsCopyOfTheSkyMaterial) {
    GameplayRig rig;
    // The speed factor 0.5 gives the numbers checked below: a scroll speed of 0.38 * 0.5 = 0.19
    // and a stretch of 100 * 0.5 = 50.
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

    // The call at 0 gives the flow a time to advance from; the call at 1000 then adds exactly one
    // second, so the offset grows by 1 * 0.19.
    controller.UpdateFlow(0.0f);
    controller.UpdateFlow(1000.0f);
    EXPECT_NEAR(copy->GetFloat("_FlowTime"), 1.0f, 1e-5f);
    EXPECT_NEAR(copy->GetFloat("_ScrollOffset"), 0.19f, 1e-5f);
    EXPECT_NEAR(copy->GetFloat("_StarStretch"), 50.0f, 1e-4f);

    controller.SetBlood(4.0f);
    // The blood tint eases over 0.2 seconds, about 12 of these frames, so after 15 it has landed
    // on its target and can be compared exactly.
    for (int i = 0; i < 15; ++i)  // a quarter of a second
        rig.RunFrame();
    EXPECT_EQ(copy->GetFloat("_Blood"), 4.0f);
    // The tint went to the copy alone; the shared material that other renderers could use keeps
    // its value.
    EXPECT_EQ(sky.GetFloat("_Blood"), 0.0f);

    // Destroy takes effect with the next frame, so the renderer is checked for its own material
    // only after RunFrame.
    Engine::Object::Destroy(controller.GetGameObject());
    rig.RunFrame();
    EXPECT_EQ(renderer.SharedMaterial(), &sky);
}

// A camera service that answers with one camera, so the body pass has a gameplay camera.
class FixedCameraService final : public Engine::Component, public ICameraService {
  public:
    Engine::Camera* Camera() const override { return camera.Get(); }
    Engine::Vector3 Position() const override { return {}; }
    void UpdateAt(int) override {}
    void ReportTiltSource(const void*, float) override {}
    void InvalidateLayout() override {}
    // Filled in by the test once the cameras exist, which is after the service is registered. The
    // handle is weak, so the service does not own the camera.
    Engine::WeakHandle<Engine::Camera> camera;
};

// Builds a camera that renders into the given target. The target stays the caller's to destroy,
// and several cameras may share one, as the three in the test below do.
Engine::Camera& MakeCamera(const char* name, Engine::Vector3 euler, Engine::RenderTarget& target) {
    Engine::GameObject& object = Engine::GameObject::Create(name);
    object.GetTransform().SetEulerAngles(euler);
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    camera.SetTargetTexture(&target);
    return camera;
}

// At the start of the gameplay camera's rendering the body pass draws one full-screen triangle
// into a quarter-size texture that the sky copy samples, and both keywords go on; another camera
// gets neither the pass nor the cached body, and one looking along the horizon not the single
// hemisphere. Disabling turns both keywords off; destruction frees the body assets.
TEST(SkyboxFlowControllerTest, BodyPassAtTheGameplayCamera) {
    GameplayRig rig;
    rig.Load("OFFSET(0);\nBPM(0,120);\nTAP(1000,0);\n");
    // The service sits on the registry's own object and is registered before the controller is
    // created, so the controller can find a gameplay camera from its first frame.
    auto& cameras = rig.services.registry->GetGameObject().AddComponent<FixedCameraService>();
    rig.services.registry->SetCameraService(cameras);
    Engine::RenderTarget& portrait = Engine::RenderTarget::Create("Portrait", 1080, 2400);
    Engine::Camera& gameplay = MakeCamera("Gameplay Camera", {18, 0, 0}, portrait);
    Engine::Camera& other = MakeCamera("Other Camera", {18, 0, 0}, portrait);
    Engine::Camera& sideways = MakeCamera("Sideways Camera", {0, 90, 0}, portrait);
    cameras.camera = &gameplay;

    Engine::Shader& body_shader = Engine::Shader::Create("Tests/Sky Body", {Engine::ShaderPass{}}, 1000);
    Engine::Material& sky = Engine::Material::Create(Engine::Shader::Find("Unlit/Color"), "Sky");
    Engine::MeshRenderer& renderer = Engine::GameObject::Create("Sky").AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(&sky);
    auto& controller = Engine::GameObject::Create("Sky Flow")
                           .AddComponent<SkyboxFlowController>(&renderer, SkyFlowSettings{}, &body_shader);
    rig.RunFrame();
    Engine::Material& copy = *controller.SkyCopy();
    Engine::Material* body = controller.BodyMaterial();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetShader(), &body_shader);

    controller.UpdateFlow(0.0f);
    controller.UpdateFlow(500.0f);
    // The two materials are compared with each other rather than with a number: the cached body
    // has to be drawn at the same flow time as the sky that samples it.
    EXPECT_EQ(body->GetFloat("_FlowTime"), copy.GetFloat("_FlowTime"));
    controller.SetBlood(10.0f);
    for (int i = 0; i < 15; ++i)
        rig.RunFrame();
    EXPECT_EQ(body->GetFloat("_Blood"), 10.0f);

    std::vector<Engine::DrawCommand> draws;
    Engine::RenderPipeline& pipeline = Engine::RenderPipeline::Default();
    // BeginCamera stands in for the start of one camera's rendering and leaves in the vector the
    // draws issued for it. The vector is reused below, so each call has to replace the previous
    // contents for the empty checks to hold.
    pipeline.BeginCamera(gameplay, draws);
    ASSERT_EQ(draws.size(), 1u);
    Engine::RenderTarget* texture = controller.BodyTexture();
    ASSERT_NE(texture, nullptr);
    // A quarter of each side of the 1080x2400 target: 1080 / 4 = 270 and 2400 / 4 = 600. The texel
    // vector below holds the inverse of these sizes.
    EXPECT_EQ(texture->Width(), 270);
    EXPECT_EQ(texture->Height(), 600);
    EXPECT_EQ(draws[0].target, texture);
    EXPECT_EQ(draws[0].material, body);
    EXPECT_EQ(draws[0].procedural_vertex_count, 3);
    EXPECT_EQ(copy.GetTexture("_SkyBody"), texture);
    EXPECT_EQ(body->GetVector("_SkyBodyTexel"), (Engine::Vector4{1.0f / 270, 1.0f / 600, 0, 0}));
    EXPECT_TRUE(copy.IsKeywordEnabled(SkyboxFlowController::kCachedBodyKeyword));
    EXPECT_TRUE(copy.IsKeywordEnabled(SkyboxFlowController::kSingleHemisphereKeyword));
    EXPECT_TRUE(body->IsKeywordEnabled(SkyboxFlowController::kSingleHemisphereKeyword));
    // A camera pitched by 18 degrees with no yaw has a forward z of cos(18°), about 0.951. The
    // factor turns degrees into radians.
    EXPECT_NEAR(copy.GetVector("_SkyBodyForward").z, std::cos(18.0f * 3.14159265f / 180.0f), 1e-5f);

    // This camera has the same pitch and target as the gameplay camera, so only its identity
    // differs. The cached body goes off while the single hemisphere stays on, which shows that the
    // two keywords are decided separately.
    pipeline.BeginCamera(other, draws);
    EXPECT_TRUE(draws.empty());
    EXPECT_FALSE(copy.IsKeywordEnabled(SkyboxFlowController::kCachedBodyKeyword));
    EXPECT_TRUE(copy.IsKeywordEnabled(SkyboxFlowController::kSingleHemisphereKeyword));
    pipeline.BeginCamera(sideways, draws);
    EXPECT_FALSE(copy.IsKeywordEnabled(SkyboxFlowController::kSingleHemisphereKeyword));

    // The sideways camera left both keywords off. Starting the gameplay camera again turns them
    // on, so the checks after disabling see a real change.
    pipeline.BeginCamera(gameplay, draws);
    controller.SetEnabled(false);
    EXPECT_FALSE(copy.IsKeywordEnabled(SkyboxFlowController::kCachedBodyKeyword));
    EXPECT_FALSE(copy.IsKeywordEnabled(SkyboxFlowController::kSingleHemisphereKeyword));
    EXPECT_EQ(copy.GetVector("_SkyBodyForward"), Engine::Vector4{});
    pipeline.BeginCamera(gameplay, draws);
    EXPECT_TRUE(draws.empty());

    // Weak handles are taken while the objects still live, because the raw pointers dangle after
    // the destroy and could not be tested.
    const Engine::WeakHandle<Engine::RenderTarget> texture_handle(texture);
    const Engine::WeakHandle<Engine::Material> body_handle(body);
    Engine::Object::Destroy(controller.GetGameObject());
    rig.RunFrame();
    EXPECT_FALSE(texture_handle);
    EXPECT_FALSE(body_handle);
    EXPECT_EQ(renderer.SharedMaterial(), &sky);
    // The test created the portrait target and the body shader itself, so it frees them here,
    // after the controller that used the shader is gone.
    Engine::Object::DestroyImmediate(portrait);
    Engine::Object::DestroyImmediate(body_shader);
}

}  // namespace
}  // namespace Lumivane::Gameplay::Background

/*
 * Renders the gameplay sky through a GL device into a small off-screen target and judges the
 * pictures read back from it. The one test draws the same sky three times: with the cached body
 * texture, without it, and after its blood and grey values are raised. The camera service is the
 * switch between the first two, since the body pass runs while the service answers with the
 * rendering camera. The first picture is the reference for both later comparisons.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTarget.h"
#include "gameplay/background/SkyboxFlowController.h"
#include "gameplay/headless/HeadlessServiceSet.h"
#include "gameplay/manager/GameplayManager.h"
#include "scenes/gameplay_scene/SkySceneData.h"
#include "support/ArtifactPath.h"
#include "support/GlScene.h"

namespace Lumivane::Scenes::GameplayScene {
namespace {

// A camera service that answers with the test's camera.
class FixedCameraService final : public Engine::Component, public Gameplay::ICameraService {
  public:
    Engine::Camera* Camera() const override { return camera.Get(); }
    Engine::Vector3 Position() const override { return {}; }
    void UpdateAt(int) override {}
    void ReportTiltSource(const void*, float) override {}
    void InvalidateLayout() override {}
    Engine::WeakHandle<Engine::Camera> camera;
};

// Mean absolute difference per colour channel, alpha left out. Both pictures must have the same
// size and at least one pixel, as b is indexed by a's length and the sum is divided by it. The
// division truncates: two pixels that differ by 10, 0, 1 and 4, 4, 4 give 23 / 6 = 3, so a limit
// of 3 admits any mean below 4.
int MeanDifference(const std::vector<Engine::Color32>& a, const std::vector<Engine::Color32>& b) {
    long total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
    return static_cast<int>(total / static_cast<long>(a.size() * 3));
}

// The sky seen by the gameplay camera draws its nebula from the quarter-resolution body texture,
// which the body pass filled first; the picture matches the sky that computes its nebula itself.
// At zero health the sky turns grey with a red cast. The cached picture is written to sky.png among the
// suite's artifacts.
TEST(SkySceneGlTest, CachedBodyMatchesTheComputedSky) {
    Engine::RenderPipeline& pipeline = Engine::RenderPipeline::Default();
    Gameplay::Headless::HeadlessServiceSet<> services;
    Testing::GlScene gl(pipeline);
    // The callback fills the services during Start; a false result ends the test before the
    // registry is used.
    if (!gl.Start(64, 64, [&] { services = Gameplay::Headless::HeadlessServiceSet<>::Build(); }))
        return;

    constexpr int kWidth = 320;
    constexpr int kHeight = 144;
    Engine::RenderTarget& target = Engine::RenderTarget::Create("Target", kWidth, kHeight);
    Engine::GameObject& camera_object = Engine::GameObject::Create("Gameplay Camera");
    camera_object.GetTransform().SetPosition({0.0f, 5.5f, -6.5f});
    camera_object.GetTransform().SetEulerAngles({18.0f, 0.0f, 0.0f});
    Engine::Camera& camera = camera_object.AddComponent<Engine::Camera>();
    camera.SetTargetTexture(&target);
    auto& cameras = services.registry->GetGameObject().AddComponent<FixedCameraService>();
    cameras.camera = &camera;
    services.registry->SetCameraService(cameras);

    auto& manager = Engine::GameObject::Create("Gameplay Manager").AddComponent<Gameplay::GameplayManager>();
    Gameplay::Background::SkyboxFlowController& sky = SkySceneData::Populate(manager);
    gl.App().RunFrame();
    ASSERT_NE(sky.SkyCopy(), nullptr);

    gl.Device().RenderCamera(camera, pipeline);
    EXPECT_EQ(gl.Device().FailedProgramCount(), 0);
    EXPECT_EQ(gl.Device().DrawCallCount(), 2) << "body pass and sky";
    ASSERT_NE(sky.BodyTexture(), nullptr);
    EXPECT_EQ(sky.BodyTexture()->Width(), kWidth / 4);
    const std::vector<Engine::Color32> body = gl.Read(*sky.BodyTexture());
    int lit = 0;
    for (const Engine::Color32& pixel : body)
        lit += pixel.b > 10 ? 1 : 0;
    EXPECT_GT(lit, static_cast<int>(body.size()) / 2) << "the body pass drew the nebula";
    // Read back now, because the later renders draw over the same target.
    const std::vector<Engine::Color32> cached = gl.Read(target);
    gl.Save("sky.png", &target);

    // Without its body shader's pass (another camera) the sky computes the nebula itself.
    cameras.camera = nullptr;
    gl.Device().RenderCamera(camera, pipeline);
    // Shows that the second picture really took the other path; otherwise the comparison below
    // could match the cached sky with itself.
    EXPECT_FALSE(
        sky.SkyCopy()->IsKeywordEnabled(Gameplay::Background::SkyboxFlowController::kCachedBodyKeyword));
    const std::vector<Engine::Color32> computed = gl.Read(target);
    EXPECT_LE(MeanDifference(cached, computed), 3);

    sky.SetBlood(10.0f);
    sky.SetBloodGray(1.0f);
    for (int frame = 0; frame < 60; ++frame)
        gl.App().RunFrame();
    // The camera service still has no camera, so this picture also comes from the computed path.
    gl.Device().RenderCamera(camera, pipeline);
    const std::vector<Engine::Color32> grey = gl.Read(target);
    gl.Save("sky_grey.png", &target);
    int blue = 0;
    // The channels widen to int before the sum, so a red near 255 does not wrap. With red 40, a
    // blue of 48 passes and 49 counts.
    for (const Engine::Color32& pixel : grey)
        blue += pixel.b > pixel.r + 8 ? 1 : 0;
    EXPECT_EQ(blue, 0) << "no pixel keeps its blue";
    EXPECT_GT(MeanDifference(cached, grey), 3);
}

}  // namespace
}  // namespace Lumivane::Scenes::GameplayScene

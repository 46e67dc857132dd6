#include <gtest/gtest.h>

#include <cstdint>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "scenes/StartedGameTest.h"
#include "scenes/boot_scene/BootLoader.h"

namespace Lumivane::Scenes::BootScene {
namespace {

// Start-up has already finished when the boot loader begins, and the main package lists a start
// scene that holds one marker object.
class BootLoaderTest : public Testing::StartedGameTest {
  protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        Engine::SceneRegistry::Register("Tests/Start Scene.scene",
                                        [](Engine::Scene) { Engine::GameObject::Create("Start Marker"); });
        StartGame({{"Start Scene", "Scene", ""}});
    }

    static bool OnStartScene() { return Engine::SceneManager::GetActiveScene().Name() == "Start Scene"; }
};

// The logo fades in over 0.3 s; the start scene shows no sooner than 2 s after the loader began,
// although start-up was done at once; then the logo, kept across the load, fades out over the start
// scene and the loader's object goes.
TEST_F(BootLoaderTest, HoldsTheLogoForTwoSecondsThenFadesItOverTheStartScene) {
    Engine::Canvas& canvas = Engine::Canvas::CreateOverlay("Boot Canvas");
    Engine::CanvasGroup& logo = canvas.GetGameObject().AddComponent<Engine::CanvasGroup>();
    logo.SetAlpha(0.0f);
    const Engine::WeakHandle<Engine::GameObject> loader = &canvas.GetGameObject();
    const Engine::WeakHandle<Engine::CanvasGroup> group = &logo;
    canvas.GetGameObject().AddComponent<BootLoader>(BootLoader::Fields{.logo = &logo});
    const std::int64_t begun = Engine::Time::FrameCount();
    Frames(10);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Frames(12);
    EXPECT_EQ(group->Alpha(), 1.0f);

    FramesUntil([] { return OnStartScene(); });
    // 2 s at the fixed step of 1/60 s.
    EXPECT_GE(Engine::Time::FrameCount() - begun, 120);
    ASSERT_TRUE(loader.IsAlive());
    EXPECT_GT(group->Alpha(), 0.0f);
    FramesUntil([&loader] { return !loader.IsAlive(); });
    EXPECT_TRUE(OnStartScene());
}

// Without a logo there is nothing to fade, and the start scene still comes.
TEST_F(BootLoaderTest, WithoutALogoStillLoadsTheStartScene) {
    Engine::GameObject& object = Engine::GameObject::Create("Boot Loader");
    const Engine::WeakHandle<Engine::GameObject> loader = &object;
    object.AddComponent<BootLoader>(BootLoader::Fields{});
    FramesUntil([] { return OnStartScene(); });
    FramesUntil([&loader] { return !loader.IsAlive(); });
}

}  // namespace
}  // namespace Lumivane::Scenes::BootScene

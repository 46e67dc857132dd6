#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/video/VideoPlayer.h"
#include "prefabs/LoginWindow.h"
#include "scenes/main_scene/MainSceneManager.h"
#include "scenes/main_scene/MainSceneTest.h"

namespace Lumivane::Scenes::MainScene {
namespace {

using Utilities::Loading::LoadingCanvas;

class MainSceneManagerTest : public Testing::MainSceneTest {
  protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Engine::SceneRegistry::Register("Tests/Held.scene", [this](Engine::Scene) {
            Engine::GameObject::Create<Engine::RectTransform>("Held Root")
                .AddComponent<Scenes::Testing::HeldReady>(held_);
        });
        Engine::SceneRegistry::Register("Tests/Song Select Scene.scene", [](Engine::Scene) {});
        StartUp({{"Held", "Scene", ""}, {"Song Select Scene", "Scene", ""}});
    }
    void TearDown() override {
        held_ = false;
        MainSceneTest::TearDown();
    }

    MainSceneManager& Make(Engine::VideoPlayer* video = nullptr, float ready_timeout = 5.0f) {
        MainSceneManager::Fields fields;
        fields.backgroundVideo = video;
        fields.readyTimeout = ready_timeout;
        songs_ = Rect("Songs").GetGameObject().AddComponent<Engine::Button>();
        fields.songsButton = songs_;
        return Engine::GameObject::Create("Manager").AddComponent<MainSceneManager>(std::move(fields));
    }

    bool held_ = false;
    Engine::WeakHandle<Engine::Button> songs_;
};

// While a scene change runs the songs button does nothing, signed in or not; afterwards a
// signed-out press opens the login window without a scene change, and a signed-in one leaves for
// song select.
TEST_F(MainSceneManagerTest, OpenSongsWaitsForTheTransitionAndTheSignIn) {
    MainSceneManager& manager = Make();
    held_ = true;
    ASSERT_EQ(Run(LoadingCanvas::EnsureCreatedAsync()), "");
    LoadingCanvas::LoadSceneAsync("Held").Forget();
    FramesUntil([] { return LoadingCanvas::IsTransitioning(); });
    songs_->OnClick().Raise();
    SignIn();
    songs_->OnClick().Raise();
    EXPECT_FALSE(manager.IsLeaving());
    held_ = false;
    FramesUntil([] { return !LoadingCanvas::IsTransitioning(); });
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Info, "dropped"));

    // The change unloaded the first scene with its manager; a new one stands in the held scene.
    MainSceneManager& next = Make();
    GlobalManager::GlobalAccount::SignOut();
    EXPECT_EQ(LoginWindow(), nullptr);
    songs_->OnClick().Raise();
    FramesUntil([this] { return LoginWindow() != nullptr && LoginWindow()->IsActiveAndEnabled(); });
    EXPECT_FALSE(next.IsLeaving());
    EXPECT_FALSE(LoadingCanvas::IsTransitioning());

    SignIn();
    songs_->OnClick().Raise();
    EXPECT_TRUE(next.IsLeaving());
    FramesUntil([] {
        return Engine::SceneManager::GetActiveScene().Name() == "Song Select Scene" &&
               !LoadingCanvas::IsTransitioning();
    });
}

// A video that cannot be opened only warns, with its error, and the scene is ready at once.
TEST_F(MainSceneManagerTest, ABrokenVideoWarnsAndIsReady) {
    Engine::VideoPlayer& video = Engine::GameObject::Create("Video").AddComponent<Engine::VideoPlayer>();
    video.SetUrl((folder_.Root() / "StreamingAssets" / "missing.mp4").string());
    MainSceneManager& manager = Make(&video);
    Engine::Task<void> ready = manager.WaitUntilReady({});
    Frames(10);
    ASSERT_TRUE(ready.IsCompleted());
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning, "Background video produced no frame in time: "));
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "timed out"));
    EXPECT_FALSE(video.SendFrameReadyEvents());
}

// The bundled clip makes the scene ready with its first picture shown and nothing logged; with no
// time to wait, the same clip gives the warning that ends in "timed out" and the scene is ready
// all the same.
TEST_F(MainSceneManagerTest, TheVideoWaitEndsAtTheFirstPictureOrTheDeadline) {
    const struct {
        float timeout;
        bool warned;
    } cases[] = {{5.0f, false}, {0.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeout);
        Engine::Log::ScopedCapture log;
        Engine::VideoPlayer& video = Engine::GameObject::Create("Video").AddComponent<Engine::VideoPlayer>();
        video.SetUrl(
            (std::filesystem::path(LUMIVANE_CONTENT_ROOT) / "StreamingAssets/menu-background.mp4").string());
        MainSceneManager& manager = Make(&video, c.timeout);
        Engine::Task<void> ready = manager.WaitUntilReady({});
        FramesUntil([&ready] { return ready.IsCompleted(); });
        EXPECT_EQ(video.Frame() >= 0, !c.warned);
        EXPECT_EQ(
            log.Contains(Engine::LogLevel::Warning, "Background video produced no frame in time: timed out"),
            c.warned);
        EXPECT_FALSE(video.SendFrameReadyEvents());
        Engine::Object::Destroy(manager.GetGameObject());
        Engine::Object::Destroy(video.GetGameObject());
        Frames(1);
    }
}

// Without a video player the scene is ready at once and nothing is logged.
TEST_F(MainSceneManagerTest, NoVideoIsReadyAtOnce) {
    MainSceneManager& manager = Make();
    Engine::Task<void> ready = manager.WaitUntilReady({});
    EXPECT_TRUE(ready.IsCompleted());
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Warning, "Background video"));
}

}  // namespace
}  // namespace Lumivane::Scenes::MainScene

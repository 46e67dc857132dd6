#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "prefabs/NoticePanel.h"
#include "prefabs/NoticePanelTemplate.h"
#include "prefabs/UiSelectSound.h"
#include "scenes/StartedGameTest.h"
#include "scenes/start_scene/StartSceneNotice.h"
#include "tools/account_server/AccountServer.h"

namespace Lumivane::Scenes::StartScene {
namespace {

// The start-up of the game over a small content root, the local site at a newer version than the
// game's, and a notice with its button in the scene.
class StartSceneNoticeTest : public Testing::StartedGameTest {
  protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        Prefabs::UiSelectSound::SetForTesting([this] { ++sounds_; });
        site_ = folder_.Root() / "site";
        std::filesystem::create_directories(site_ / "changelog");
        std::ofstream(site_ / "version.txt") << "9.9.9\n";
        std::ofstream(site_ / "changelog" / "en.txt") << "What is new.\n";
        Tools::AccountServer::Options options;
        options.site_dir = site_;
        server_ = std::make_unique<Tools::AccountServer>(options);
        const int port = server_->Start(0);
        StartSceneNotice::SetSiteUrl("http://127.0.0.1:" + std::to_string(port) + "/");
        StartGame({{std::string(StartSceneNotice::kTemplateLocation), "ObjectTemplate", ""}});
    }
    void TearDown() override {
        StartSceneNotice::SetSiteUrl("");
        server_->Stop();
        Prefabs::NoticePanelTemplate::Register();
        Prefabs::UiSelectSound::SetForTesting(nullptr);
        StartedGameTest::TearDown();
    }

    StartSceneNotice& MakeNotice() {
        Engine::Canvas& canvas = Engine::Canvas::CreateOverlay("Start Canvas");
        Engine::GameObject& button = Engine::GameObject::Create<Engine::RectTransform>(
            "Notice", &canvas.GetGameObject().GetTransform());
        button_ = &button.AddComponent<Engine::Button>();
        return Engine::GameObject::Create("Notice Check")
            .AddComponent<StartSceneNotice>(StartSceneNotice::Fields{button_});
    }

    std::filesystem::path site_;
    std::unique_ptr<Tools::AccountServer> server_;
    Engine::WeakHandle<Engine::Button> button_;
    int sounds_ = 0;
};

// A newer version shows the changelog once the check has run; the check holds the notice unready
// and its button off until then. The button shows it again without the version test, but not
// while a panel is open.
TEST_F(StartSceneNoticeTest, NewerVersionShowsTheChangelogAndTheButtonShowsItAgain) {
    Prefabs::NoticePanelTemplate::Register();
    StartSceneNotice& notice = MakeNotice();
    const Engine::WeakHandle<StartSceneNotice> weak = &notice;
    Frames(1);
    EXPECT_FALSE(notice.IsReady());
    EXPECT_FALSE(button_->Interactable());
    FramesUntil([&weak] { return weak->IsReady(); });
    ASSERT_NE(weak->ShownPanel(), nullptr);
    EXPECT_EQ(weak->ShownPanel()->Blocks().front()->Text(), "What is new.");
    EXPECT_TRUE(button_->Interactable());

    button_->OnClick().Raise();
    EXPECT_EQ(sounds_, 0) << "a panel is open";
    Engine::Object::Destroy(weak->ShownPanel()->GetGameObject());
    Frames(1);
    EXPECT_EQ(weak->ShownPanel(), nullptr);
    std::ofstream(site_ / "version.txt") << "0.0.1\n";
    button_->OnClick().Raise();
    EXPECT_EQ(sounds_, 1);
    FramesUntil([&weak] { return weak->IsReady(); });
    EXPECT_NE(weak->ShownPanel(), nullptr);
}

// A template whose copy has no notice panel is an error; the copy does not stay on screen, and
// the notice is ready again.
TEST_F(StartSceneNoticeTest, TemplateWithoutItsPanelIsAnErrorAndItsCopyGoes) {
    Engine::TemplateRegistry::Register(
        std::string(StartSceneNotice::kTemplateLocation), []() -> Engine::GameObject& {
            return Engine::Canvas::CreateOverlay("Broken Notice").GetGameObject();
        });
    const Engine::Log::ScopedCapture log;
    const Engine::WeakHandle<StartSceneNotice> weak = &MakeNotice();
    FramesUntil([&weak] { return weak->IsReady(); });
    Frames(1);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Notice panel could not be loaded: Prefabs_Notice Panel"));
    EXPECT_EQ(weak->ShownPanel(), nullptr);
    for (const Engine::Canvas* canvas : Engine::Canvas::RootCanvases())
        EXPECT_NE(canvas->GetGameObject().Name(), "Broken Notice (Clone)");
}

}  // namespace
}  // namespace Lumivane::Scenes::StartScene

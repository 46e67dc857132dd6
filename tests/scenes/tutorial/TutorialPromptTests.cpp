#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/ui/RectTransform.h"
#include "global/settings/GlobalSettingsStore.h"
#include "prefabs/Modal.h"
#include "prefabs/ModalTemplate.h"
#include "prefabs/NoticePanelTemplate.h"
#include "prefabs/UiSelectSound.h"
#include "scenes/StartedGameTest.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/tutorial/TutorialLauncher.h"
#include "scenes/game_flow/tutorial/TutorialPrompt.h"
#include "utilities/loading/LoadingCanvas.h"
#include "utilities/loading/LoadingCanvasTemplate.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using GlobalManager::GlobalSettingsStore;
using Prefabs::Modal;
using Utilities::Loading::LoadingCanvas;

// The game's start-up over a small content root with the dialog's templates and texts, the
// loading screen and a scene whose change the test holds open.
class TutorialPromptTest : public Testing::StartedGameTest {
  protected:
    void SetUp() override {
        StartedGameTest::SetUp();
        Modal::ResetStatics();
        Prefabs::ModalTemplate::Register();
        Utilities::Loading::LoadingCanvasTemplate::Register();
        Prefabs::UiSelectSound::SetForTesting([] {});
        for (const char* scene : {"Held", "Held Again"}) {
            Engine::SceneRegistry::Register(std::string("Tests/") + scene + ".scene", [this](Engine::Scene) {
                Engine::GameObject::Create<Engine::RectTransform>("Held Root")
                    .AddComponent<Testing::HeldReady>(held_);
            });
        }
        table =
            "key,english,mandarin,japanese\n"
            "modal.confirm,Confirm,确认,決定\n"
            "modal.cancel,Cancel,取消,キャンセル\n"
            "modal.tutorial.title,Play the tutorial "
            "first?,要先玩一遍教程吗？,先にチュートリアルをプレイしますか？\n";
        StartGame({{std::string(Modal::kTemplateLocation), "ObjectTemplate", ""},
                   {std::string(LoadingCanvas::kTemplateLocation), "ObjectTemplate", ""},
                   {"Held", "Scene", ""},
                   {"Held Again", "Scene", ""},
                   {"Main Scene", "Scene", ""}});
    }
    void TearDown() override {
        held_ = false;
        Prefabs::UiSelectSound::SetForTesting(nullptr);
        Modal::ResetStatics();
        GameplaySession::Clear();
        StartedGameTest::TearDown();
    }

    // Starts a scene change (to another scene each time) that runs until Release.
    void HoldSceneChange() {
        held_ = true;
        ASSERT_EQ(Run(LoadingCanvas::EnsureCreatedAsync()), "");
        LoadingCanvas::LoadSceneAsync(++changes_ % 2 == 1 ? "Held" : "Held Again").Forget();
        FramesUntil([] { return LoadingCanvas::IsTransitioning(); });
    }
    void Release() {
        held_ = false;
        FramesUntil([] { return !LoadingCanvas::IsTransitioning(); });
    }

    void Settle() { Frames(60); }
    static void Press(const Engine::WeakHandle<Engine::Button>& button) {
        ASSERT_TRUE(button.IsAlive());
        button->OnClick().Raise();
    }
    static std::string Settled() {
        return GlobalSettingsStore::Instance().GetString(GlobalSettingsStore::SettingsPrefs::TutorialSettled);
    }
    // The scene the tutorial selected in the session returns to, or empty.
    static std::string SelectedReturn() {
        const auto& selection = GameplaySession::Selection();
        return selection && selection->IsTutorial() ? selection->NextScene : std::string();
    }

    bool held_ = false;
    int changes_ = 0;
};

// Declining stores the flag and closes the dialog; the next offer shows nothing.
TEST_F(TutorialPromptTest, DecliningSettlesTheTutorialAndTheNextOfferShowsNothing) {
    Engine::Task<void> offer = TutorialPrompt::OfferTutorial({});
    FramesUntil([] { return Modal::Current() != nullptr; });
    Settle();
    const Modal::Fields parts = Modal::Current()->Parts();
    EXPECT_EQ(parts.titleText->Text(), "Play the tutorial first?");
    EXPECT_TRUE(parts.cancelButton->GetGameObject().ActiveSelf());
    Press(parts.cancelButton);
    Settle();
    EXPECT_TRUE(offer.IsCompleted());
    EXPECT_EQ(Settled(), "1");
    EXPECT_FALSE(GameplaySession::HasSelection());

    Engine::Task<void> again = TutorialPrompt::OfferTutorial({});
    Frames(5);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(Modal::Current(), nullptr);
}

// While a scene change runs the offer waits and a confirm is refused, selecting nothing (the
// dialog keeps a refused press open). Once free, confirm selects the tutorial towards the main
// scene and closes the dialog, and the flag stays unset until the play has begun.
TEST_F(TutorialPromptTest, ConfirmStartsThePlayOnlyWhenNoSceneChangeRuns) {
    HoldSceneChange();
    EXPECT_FALSE(TutorialPrompt::OnConfirm());
    EXPECT_FALSE(GameplaySession::HasSelection());
    Engine::Task<void> offer = TutorialPrompt::OfferTutorial({});
    Frames(10);
    EXPECT_EQ(Modal::Current(), nullptr);
    Release();
    FramesUntil([] { return Modal::Current() != nullptr; });
    Settle();

    Press(Modal::Current()->Parts().confirmButton);
    EXPECT_EQ(SelectedReturn(), "Main Scene");
    Settle();
    EXPECT_TRUE(offer.IsCompleted());
    EXPECT_EQ(Modal::Current(), nullptr);
    EXPECT_EQ(Settled(), "0");
}

// A tutorial started from song select returns there; from any other scene to the main scene.
TEST_F(TutorialPromptTest, TheReturnSceneIsSongSelectOnlyFromSongSelect) {
    EXPECT_EQ(TutorialLauncher::GetReturnScene(), "Main Scene");
    Engine::SceneRegistry::Register("Tests/Song Select Scene.scene", [](Engine::Scene) {});
    Engine::SceneManager::LoadScene("Song Select Scene");
    Frames(1);
    EXPECT_EQ(TutorialLauncher::GetReturnScene(), "Song Select Scene");
    EXPECT_TRUE(TutorialLauncher::StartTutorial(TutorialLauncher::GetReturnScene()));
    EXPECT_EQ(SelectedReturn(), "Song Select Scene");
}

// Cancelling the offer while it waits ends it silently, and no dialog appears.
TEST_F(TutorialPromptTest, ACancelledOfferEndsSilently) {
    HoldSceneChange();
    Engine::CancellationTokenSource source;
    Engine::Task<void> offer = TutorialPrompt::OfferTutorial(source.Token());
    Frames(3);
    source.Cancel();
    FramesUntil([&] { return offer.IsCompleted(); });
    Release();
    Frames(5);
    EXPECT_EQ(Modal::Current(), nullptr);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Exception, ""));
    EXPECT_EQ(Settled(), "0");
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow

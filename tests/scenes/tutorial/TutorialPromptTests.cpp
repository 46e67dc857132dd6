#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "global/settings/GlobalSettingsStore.h"
#include "prefabs/Modal.h"
#include "prefabs/PrefabTest.h"
#include "scenes/game_flow/TutorialLauncher.h"
#include "scenes/game_flow/TutorialPrompt.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using GlobalManager::GlobalSettingsStore;
using Prefabs::Modal;

// The dialog's services with a scene flow the test drives: whether a change runs, and the
// tutorial plays it was asked to start.
class TutorialPromptTest : public Prefabs::Testing::PrefabTest {
  protected:
    void SetUp() override {
        PrefabTest::SetUp();
        StartServices();
        TutorialLauncher::SetSceneFlow({nullptr, [this] { return transitioning_; },
                                        [this](std::string scene) { started_.push_back(std::move(scene)); }});
    }
    void TearDown() override {
        TutorialLauncher::SetSceneFlow({});
        PrefabTest::TearDown();
    }

    static std::string Settled() {
        return GlobalSettingsStore::Instance().GetString(GlobalSettingsStore::SettingsPrefs::TutorialSettled);
    }

    bool transitioning_ = false;
    std::vector<std::string> started_;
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
    EXPECT_TRUE(started_.empty());

    Engine::Task<void> again = TutorialPrompt::OfferTutorial({});
    Frames(5);
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(Modal::Current(), nullptr);
}

// The offer waits for a running scene change; a confirm while one runs is refused and keeps the
// dialog. Once free, confirm starts the play towards the main scene and closes the dialog, and
// the flag stays unset until the play has begun.
TEST_F(TutorialPromptTest, ConfirmStartsThePlayOnlyWhenNoSceneChangeRuns) {
    transitioning_ = true;
    Engine::Task<void> offer = TutorialPrompt::OfferTutorial({});
    Frames(10);
    EXPECT_EQ(Modal::Current(), nullptr);
    transitioning_ = false;
    FramesUntil([] { return Modal::Current() != nullptr; });
    Settle();
    const Modal::Fields parts = Modal::Current()->Parts();

    transitioning_ = true;
    Press(parts.confirmButton);
    Settle();
    EXPECT_NE(Modal::Current(), nullptr);
    EXPECT_TRUE(started_.empty());

    transitioning_ = false;
    Press(parts.confirmButton);
    Settle();
    EXPECT_EQ(started_, std::vector<std::string>{"Main Scene"});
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
    EXPECT_EQ(started_, std::vector<std::string>{"Song Select Scene"});
}

// Cancelling the offer while it waits ends it silently, and no dialog appears.
TEST_F(TutorialPromptTest, ACancelledOfferEndsSilently) {
    transitioning_ = true;
    Engine::CancellationTokenSource source;
    Engine::Task<void> offer = TutorialPrompt::OfferTutorial(source.Token());
    Frames(3);
    source.Cancel();
    FramesUntil([&] { return offer.IsCompleted(); });
    transitioning_ = false;
    Frames(5);
    EXPECT_EQ(Modal::Current(), nullptr);
    EXPECT_FALSE(log_.Contains(Engine::LogLevel::Exception, ""));
    EXPECT_EQ(Settled(), "0");
}

}  // namespace
}  // namespace Lumivane::Scenes::GameFlow

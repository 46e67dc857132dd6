#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/background/SkyboxFlowController.h"
#include "gameplay/clear/GameplayClearAnimation.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/pause/PauseMenuController.h"
#include "tests/gameplay/support/RecordingRegistry.h"

namespace Lumivane::Gameplay {
namespace {

using Testing::Journal;

// The counts the clear rule reads; the rest is inert.
class FixedScore : public IScoreService {
  public:
    int Score() const override { return 0; }
    float Accuracy() const override { return 1.0f; }
    float Health() const override { return health; }
    int Total() const override { return total; }
    int Judged() const override { return judged; }
    int Precise() const override { return judged; }
    int Erratic() const override { return 0; }
    int Astray() const override { return astray; }
    int Error() const override { return 0; }
    const std::vector<JudgementRecord>& Records() const override { return records_; }
    Engine::EventHandlerId AddScoreChanged(IntHandler) override { return 0; }
    void RemoveScoreChanged(Engine::EventHandlerId) override {}
    Engine::EventHandlerId AddAccuracyChanged(FloatHandler) override { return 0; }
    void RemoveAccuracyChanged(Engine::EventHandlerId) override {}
    Engine::EventHandlerId AddHealthChanged(FloatHandler) override { return 0; }
    void RemoveHealthChanged(Engine::EventHandlerId) override {}
    void RecordJudgement(Judgement::JudgeTypes, int, int, JudgementNoteType) override {}
    void Reset(int) override {}

    int total = 10;
    int judged = 10;
    int astray = 0;
    float health = 1.0f;

  private:
    std::vector<JudgementRecord> records_;
};

class ScoredRegistry : public Testing::RecordingRegistry {
  public:
    IScoreService* Score() const override { return &score; }
    mutable FixedScore score;
};

class GameplayManagerPresentationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::SceneRegistry::Register("Tests/Presentation Scene.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Presentation Scene");
        services_ = std::make_unique<ScoredRegistry>();
        manager_ = &Engine::GameObject::Create("Gameplay").AddComponent<GameplayManager>();
        manager_->SetServices(services_.get());
        Engine::GameObject& menu = Engine::GameObject::Create<Engine::RectTransform>("Pause Menu");
        menu_ = &menu.AddComponent<Pause::PauseMenuController>(Pause::PauseMenuController::Fields{});
        manager_->SetPauseMenu(menu_);
        clear_ = &Engine::GameObject::Create("Clear").AddComponent<Clear::GameplayClearAnimation>();
        manager_->SetClearAnimation(clear_);
        manager_->AddExitRequested([this] { ++exits_; });

        Engine::Task<> load =
            manager_->LoadAsync(std::make_unique<Chart::Chart>(),
                                Engine::AudioClip::Create("song", std::vector<float>(200, 0.0f), 2, 100), {});
        services_->audio->load->SetResult();
        app_->RunFrame();
        load.ResultForTesting();
        services_->audio->chart_time_ms = 1234;
    }
    void TearDown() override {
        app_.reset();
        services_.reset();
    }

    Journal Frame() {
        services_->journal.clear();
        app_->RunFrame();
        return services_->journal;
    }

    Engine::NullPlatform platform_;
    std::unique_ptr<Engine::Application> app_;
    std::unique_ptr<ScoredRegistry> services_;
    GameplayManager* manager_ = nullptr;
    Pause::PauseMenuController* menu_ = nullptr;
    Clear::GameplayClearAnimation* clear_ = nullptr;
    int exits_ = 0;
};

// With the menu open the manager neither displays nor judges at the play's time: the menu redraws
// the chart, touches are drained and the judgement service still ticks. Exit from the menu turns
// into the play's exit request.
TEST_F(GameplayManagerPresentationTest, OpenMenuOnlyRedrawsAndDrains) {
    services_->score.judged = 5;
    EXPECT_TRUE(manager_->PauseAllowed());
    manager_->OpenPauseMenu();
    EXPECT_TRUE(manager_->IsPauseMenuOpen());
    EXPECT_FALSE(services_->audio->IsPlaying());
    EXPECT_EQ(Frame(),
              (Journal{"audio.TickClock", "chart.DisplayAt 1234", "feedback.Tick", "judgement.Tick 1234"}));
    menu_->Exit();
    EXPECT_EQ(exits_, 1);
    EXPECT_FALSE(manager_->IsPauseMenuOpen());
    EXPECT_EQ(Frame().size(), 8u);
}

// A play that clears while the song runs starts the banner once and locks the pause menu; a
// restart hides the banner and unlocks the menu.
TEST_F(GameplayManagerPresentationTest, ClearStartsTheBannerAndLocksPause) {
    Frame();
    EXPECT_FALSE(clear_->IsPlaying()) << "no clear check while the song is paused";
    services_->audio->Resume();
    Frame();
    EXPECT_TRUE(clear_->IsPlaying());
    EXPECT_TRUE(manager_->IsPauseLocked());
    manager_->OpenPauseMenu();
    EXPECT_FALSE(manager_->IsPauseMenuOpen());

    manager_->Restart();
    EXPECT_FALSE(clear_->IsPlaying());
    EXPECT_FALSE(manager_->IsPauseLocked());
    // The banner runs out on unscaled time even when the song stops.
    services_->audio->Resume();
    Frame();
    services_->audio->Pause();
    for (int frame = 0; frame < 400 && clear_->IsPlaying(); ++frame)
        Frame();
    EXPECT_FALSE(clear_->IsPlaying());
}

// Waiting for the banner runs the clear check itself (here with the song paused) and completes
// once the banner has played out; without a clear it completes at once.
TEST_F(GameplayManagerPresentationTest, WaitForClearAnimationEndsWithTheBanner) {
    services_->score.judged = 5;
    Engine::Task<> none = manager_->WaitForClearAnimation({});
    EXPECT_TRUE(none.IsCompleted());
    services_->score.judged = 10;
    Engine::Task<> wait = manager_->WaitForClearAnimation({});
    EXPECT_TRUE(clear_->IsPlaying());
    int frames = 0;
    while (!wait.IsCompleted() && frames < 600) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(wait.IsCompleted());
    wait.ResultForTesting();
    EXPECT_FALSE(clear_->IsPlaying());
    // 5.833 s of banner at 60 frames a second.
    EXPECT_NEAR(frames, 350, 2);
}

// The sky found on the manager's own object follows health each displayed frame: a quarter of
// the health left gives blood 5.5, none gives 10 and turns the sky grey.
TEST_F(GameplayManagerPresentationTest, SkyFollowsHealth) {
    Engine::Material& sky_material = Engine::Material::Create(Engine::Shader::Find("Unlit/Color"), "Sky");
    Engine::MeshRenderer& renderer = Engine::GameObject::Create("Sky").AddComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(&sky_material);
    Engine::GameObject& object = Engine::GameObject::Create("Sky Manager");
    auto& sky = object.AddComponent<Background::SkyboxFlowController>(&renderer);
    auto& manager = object.AddComponent<GameplayManager>();
    manager.SetServices(services_.get());
    Engine::Task<> load =
        manager.LoadAsync(std::make_unique<Chart::Chart>(),
                          Engine::AudioClip::Create("song", std::vector<float>(200, 0.0f), 2, 100), {});
    services_->audio->load->SetResult();
    Frame();
    load.ResultForTesting();

    services_->score.health = 0.25f;
    Frame();
    EXPECT_FLOAT_EQ(sky.Flow().BloodTarget(), 5.5f);
    services_->score.health = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_FLOAT_EQ(sky.Flow().BloodTarget(), 10.0f);
    EXPECT_FLOAT_EQ(sky.Flow().BloodGray(), 1.0f);
}

}  // namespace
}  // namespace Lumivane::Gameplay

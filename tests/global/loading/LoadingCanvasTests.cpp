#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/tasks/YieldAwaiter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "global/support/GameContentTest.h"
#include "utilities/loading/ISceneReady.h"
#include "utilities/loading/LoadingCanvas.h"
#include "utilities/loading/LoadingCanvasTemplate.h"
#include "utilities/loading/SongLoadingPresentation.h"

namespace Lumivane::Utilities::Loading {
namespace {

// Ready once some frames have passed since it was asked; notes when it was asked (real seconds).
class ReadyAfterFrames final : public Engine::Component, public ISceneReady {
  public:
    ReadyAfterFrames(int frames, double& asked_at) : frames_(frames), asked_at_(asked_at) {}
    Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) override {
        asked_at_ = Engine::Time::RealtimeSinceStartup();
        for (int i = 0; i < frames_; ++i)
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
    }

  private:
    int frames_;
    double& asked_at_;
};

class RefusingReady final : public Engine::Component, public ISceneReady {
  public:
    Engine::Task<void> WaitUntilReady(Engine::CancellationToken) override {
        throw Engine::InvalidOperationException("not ready");
        co_return;
    }
};

Engine::GameObject& UiRoot(std::string_view name) {
    return Engine::GameObject::Create<Engine::RectTransform>(name);
}

// A canvas whose template lacks the spinner.
Engine::GameObject& BuildWithoutSpinner() {
    Engine::GameObject& root = UiRoot("Broken Loading Canvas");
    root.AddComponent<Engine::CanvasGroup>();
    for (const char* name : {"Triangle", "Inner ring", "Outer ring"})
        Engine::GameObject::Create<Engine::RectTransform>(name, &root.GetTransform());
    root.GetTransform().GetChild(0).GetGameObject().AddComponent<Engine::CanvasGroup>();
    root.AddComponent<LoadingCanvas>();
    return root;
}

class LoadingCanvasTest : public GlobalManager::Testing::GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        LoadingCanvas::ResetForTesting();
        LoadingCanvasTemplate::Register();
        Engine::SceneRegistry::Register("Tests/Origin.scene", [](Engine::Scene) {
            UiRoot("Origin Active").AddComponent<Engine::EventSystem>();
            UiRoot("Origin Sleeping").SetActive(false);
        });
        Engine::SceneRegistry::Register("Tests/Ready Later.scene", [this](Engine::Scene) {
            UiRoot("Ready Root").AddComponent<ReadyAfterFrames>(3, asked_at_);
        });
        Engine::SceneRegistry::Register("Tests/Plain.scene", [](Engine::Scene) {
            UiRoot("Plain Root").AddComponent<Engine::EventSystem>();
        });
        Engine::SceneRegistry::Register("Tests/Refusing.scene", [](Engine::Scene) {
            UiRoot("Refusing Root").AddComponent<RefusingReady>();
        });
        WriteContent();
        folder_.WriteManifest("Lumivane", {{"Origin", "Scene", ""},
                                           {"Ready Later", "Scene", ""},
                                           {"Plain", "Scene", ""},
                                           {"Refusing", "Scene", ""},
                                           {"Prefabs_Loading Canvas", "ObjectTemplate", ""}});
        folder_.WritePng("Covers", "default.png", 4, 4);
        folder_.WriteManifest(
            "Covers", {{"song", "Sprite", "song.png"}, {"Default Song Cover", "Sprite", "default.png"}});
        // Worker steps run inline, so every frame count below is the same on every run.
        Engine::MainThreadScheduler::Current()->SetWorkersInline(true);
        ASSERT_EQ(Finish(GlobalManager::GlobalAssetPackages::Instance().InitializeAsync()), "");
        Engine::SceneManager::LoadScene("Origin");
        Frames(1);
        activations_ =
            Engine::SceneManager::ActiveSceneChanged().Add([this](Engine::Scene, Engine::Scene next) {
                activated_.push_back({next.Name(), Engine::Time::RealtimeSinceStartup()});
            });
    }
    void TearDown() override {
        Engine::SceneManager::ActiveSceneChanged().Remove(activations_);
        LoadingCanvas::ResetForTesting();
        GameContentTest::TearDown();
    }

    // Pumps frames until the task ends; the failure's message, or empty.
    template <typename T>
    std::string Finish(Engine::Task<T> task) {
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i)
            Frames(1);
        try {
            task.ResultForTesting();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    struct Activation {
        std::string scene;
        double at;
    };

    double asked_at_ = -1.0;
    std::vector<Activation> activated_;
    Engine::EventHandlerId activations_{};
};

// A change runs under the overlay and ends in the new scene with the old one gone, its event
// systems switched back on and the overlay hidden. The new scene is activated no earlier than one
// second after the request, even with a shorter minimum and a load that takes no time, and a
// scene without ISceneReady is shown as well as one that is ready after some frames.
TEST_F(LoadingCanvasTest, ChangeShowsTheNewSceneAfterTheMinimumTime) {
    struct Case {
        const char* scene;
        float minimum;
    };
    for (const Case& c : {Case{"Ready Later", 1.0f}, Case{"Plain", 0.2f}}) {
        SCOPED_TRACE(c.scene);
        ASSERT_EQ(Finish(LoadingCanvas::EnsureCreatedAsync()), "");
        LoadingCanvas::Instance().SetMinimumVisibleDuration(c.minimum);
        activated_.clear();
        const double start = Engine::Time::RealtimeSinceStartup();
        Engine::Task<bool> change = LoadingCanvas::LoadSceneAsync(c.scene);
        EXPECT_TRUE(LoadingCanvas::IsTransitioning());
        ASSERT_EQ(Finish(std::move(change)), "");
        EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), c.scene);
        EXPECT_EQ(Engine::SceneManager::SceneCount(), 1u);
        ASSERT_FALSE(activated_.empty());
        EXPECT_GE(activated_.front().at - start, 1.0);
        EXPECT_FALSE(LoadingCanvas::IsTransitioning());
        EXPECT_EQ(LoadingCanvas::Instance().OverlayAlphaForTesting(), 0.0f);
        if (Engine::EventSystem* system = Engine::Object::FindFirstObjectByType<Engine::EventSystem>()) {
            EXPECT_TRUE(system->Enabled());
        }
    }
    EXPECT_GE(asked_at_, 1.0);
}

// A second request while a change runs completes at once with false and is logged as dropped.
TEST_F(LoadingCanvasTest, RequestDuringAChangeIsDropped) {
    ASSERT_EQ(Finish(LoadingCanvas::EnsureCreatedAsync()), "");
    Engine::Log::ScopedCapture log;
    Engine::Task<bool> first = LoadingCanvas::LoadSceneAsync("Plain");
    Engine::Task<bool> second = LoadingCanvas::LoadSceneAsync("Ready Later");
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.ResultForTesting());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Scene change to Ready Later dropped"));
    ASSERT_EQ(Finish(std::move(first)), "");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Plain");
}

// A readiness that fails, or a work that fails, rolls the change back: the old scene is active and
// shown as it was (its inactive root stays inactive), the new scene is gone, the overlay hidden,
// the caller sees the failure, and the next change runs.
TEST_F(LoadingCanvasTest, FailureRollsBackToThePreviousScene) {
    struct Case {
        const char* scene;
        bool failing_work;
        const char* reason;
    };
    for (const Case& c : {Case{"Refusing", false, "not ready"}, Case{"Plain", true, "no chart"}}) {
        SCOPED_TRACE(c.scene);
        Engine::Log::ScopedCapture log;
        LoadingCanvas::Work work;
        if (c.failing_work)
            work = [](Engine::CancellationToken) -> Engine::Task<void> {
                co_await Engine::NextFrame();
                throw Engine::InvalidOperationException("no chart");
            };
        EXPECT_EQ(Finish(LoadingCanvas::LoadSceneWithWorkAsync(c.scene, work)), c.reason);
        const Engine::Scene origin = Engine::SceneManager::GetSceneByName("Origin");
        EXPECT_EQ(Engine::SceneManager::GetActiveScene(), origin);
        EXPECT_EQ(Engine::SceneManager::SceneCount(), 1u);
        std::vector<Engine::GameObject*> roots = origin.GetRootGameObjects();
        ASSERT_EQ(roots.size(), 2u);
        EXPECT_TRUE(roots[0]->ActiveSelf());
        EXPECT_FALSE(roots[1]->ActiveSelf());
        EXPECT_TRUE(roots[0]->GetComponent<Engine::EventSystem>()->Enabled());
        EXPECT_FALSE(LoadingCanvas::IsTransitioning());
        EXPECT_EQ(LoadingCanvas::Instance().OverlayAlphaForTesting(), 0.0f);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                 std::string("Scene change to ") + c.scene + " rolled back: " + c.reason));
    }
    EXPECT_EQ(Finish(LoadingCanvas::LoadSceneAsync("Plain")), "");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Plain");
}

// A template without the spinner fails the creation, leaves no canvas behind, and the next change
// creates the canvas again from the mended template.
TEST_F(LoadingCanvasTest, FailedCreationIsRetriedOnTheNextChange) {
    Engine::TemplateRegistry::Register(std::string(LoadingCanvas::kTemplateLocation), &BuildWithoutSpinner);
    {
        Engine::Log::ScopedCapture log;
        EXPECT_EQ(Finish(LoadingCanvas::LoadSceneAsync("Plain")), "LoadingCanvas could not be created.");
        EXPECT_TRUE(
            log.Contains(Engine::LogLevel::Error, "LoadingCanvas needs the Loading prefab hierarchy."));
    }
    Frames(1);
    EXPECT_EQ(Engine::Object::FindFirstObjectByType<LoadingCanvas>(true), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Origin");
    LoadingCanvasTemplate::Register();
    EXPECT_EQ(Finish(LoadingCanvas::LoadSceneAsync("Plain")), "");
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Plain");
}

// A location the main package does not list is refused before anything changes.
TEST_F(LoadingCanvasTest, UnknownSceneIsRefused) {
    EXPECT_EQ(Finish(LoadingCanvas::LoadSceneAsync("Nowhere")),
              "Scene is not in the Parcelry package: Nowhere (Parameter 'sceneName')");
    EXPECT_FALSE(LoadingCanvas::IsTransitioning());
}

std::shared_ptr<const Scenes::GameFlow::SongSelection> CardSelection(std::string cover,
                                                                     std::string designer) {
    return std::make_shared<const Scenes::GameFlow::SongSelection>(
        1, Scenes::GameFlow::SongSelection::LevelDifficulty::Reality, "7", "Song", "Artist",
        std::move(designer), "song/hard", "song", std::move(cover), 7.5f, 0, 0.0f, nullptr, "Result Scene");
}

// A blank cover shows the default one; a chart designer of none reads "Chart: "; the intro ends
// after 0.65 s at 60 frames a second.
TEST_F(LoadingCanvasTest, SongCardShowsTheDefaultCoverAndPlaysItsIntro) {
    ASSERT_EQ(Finish(LoadingCanvas::EnsureCreatedAsync()), "");
    SongLoadingPresentation& card = *LoadingCanvas::Instance().SongCardForTesting();
    ASSERT_EQ(Finish(card.ShowAsync(CardSelection(" ", ""), {})), "");
    ASSERT_NE(card.CoverSpriteForTesting(), nullptr);
    EXPECT_EQ(card.CoverSpriteForTesting()->Name(), "Default Song Cover");
    const Engine::Label* designer = nullptr;
    for (const Engine::Label* label : card.GetGameObject().GetComponentsInChildren<Engine::Label>())
        if (label->GetGameObject().Name() == "Chart Designer")
            designer = label;
    ASSERT_NE(designer, nullptr);
    EXPECT_EQ(designer->Text(), "Chart: ");
    Frames(38);
    EXPECT_FALSE(card.IsIntroFinished());
    Frames(2);
    EXPECT_TRUE(card.IsIntroFinished());
    card.Hide();
    EXPECT_EQ(card.CoverSpriteForTesting(), nullptr);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
}

// Hide while a show still loads its cover cancels that show, which keeps nothing.
TEST_F(LoadingCanvasTest, HideCancelsAShowThatIsLoading) {
    ASSERT_EQ(Finish(LoadingCanvas::EnsureCreatedAsync()), "");
    SongLoadingPresentation& card = *LoadingCanvas::Instance().SongCardForTesting();
    // Worker steps hop off the main thread here, so the cover is still loading after the call.
    Engine::MainThreadScheduler::Current()->SetWorkersInline(false);
    Engine::Task<void> show = card.ShowAsync(CardSelection("song", "Designer"), {});
    ASSERT_FALSE(show.IsCompleted());
    card.Hide();
    EXPECT_EQ(Finish(std::move(show)), "The operation was canceled.");
    EXPECT_EQ(card.CoverSpriteForTesting(), nullptr);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
}

// The loading animation's curves at the points that matter.
TEST(LoadingAnimationTest, CurvesAtTheirKeyPoints) {
    EXPECT_FLOAT_EQ(LoadingCanvas::NextRestTime(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(LoadingCanvas::NextRestTime(1.6f), 2.4f);
    EXPECT_FLOAT_EQ(LoadingCanvas::TriangleAngle(0.0f, true), 60.0f);
    EXPECT_NEAR(LoadingCanvas::TriangleAngle(0.45f, true), 0.0f, 1e-4f);
    EXPECT_NEAR(LoadingCanvas::TriangleAngle(5.0f, true), 0.0f, 1e-4f);
    EXPECT_NEAR(LoadingCanvas::SpinAngle(0.45f), -60.0f, 1e-4f);
    EXPECT_NEAR(LoadingCanvas::SpinAngle(1.95f), -120.0f, 1e-4f);
    EXPECT_FLOAT_EQ(LoadingCanvas::PulseScale(0.45f), 1.0f);
    EXPECT_NEAR(LoadingCanvas::PulseScale(0.65f), 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(LoadingCanvas::PulseScale(0.9f), 1.0f);
    EXPECT_FLOAT_EQ(LoadingCanvas::ClampFrameDelta(0.1f), 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(LoadingCanvas::ClampFrameDelta(-1.0f), 0.0f);
}

}  // namespace
}  // namespace Lumivane::Utilities::Loading

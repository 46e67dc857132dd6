#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/runtime/GameplayConstants.h"
#include "gameplay/runtime/LaneGeometry.h"
#include "tests/gameplay/support/RecordingRegistry.h"

namespace Lumivane::Gameplay {
namespace {

using Testing::Journal;

class GameplayManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::SceneRegistry::Register("Tests/Manager Scene.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Manager Scene");
        services_ = std::make_unique<Testing::RecordingRegistry>();
        manager_ = &Engine::GameObject::Create("Gameplay").AddComponent<GameplayManager>();
        manager_->SetServices(services_.get());
        manager_->AddBusyChanged([this](bool busy) { busy_events_.push_back(busy); });
        manager_->AddLoadFailed([this](std::exception_ptr) { ++failures_; });
    }
    void TearDown() override {
        app_.reset();
        services_.reset();
    }

    static std::unique_ptr<Chart::Chart> NewChart(int offset = 0) {
        auto chart = std::make_unique<Chart::Chart>();
        chart->offset = offset;
        return chart;
    }
    static std::shared_ptr<Engine::AudioClip> Clip() {
        return Engine::AudioClip::Create("song", std::vector<float>(200, 0.0f), 2, 100);
    }
    // Loads chart and song and lets the song's load finish.
    void LoadBoth() {
        Engine::Task<> load = manager_->LoadAsync(NewChart(), Clip(), {});
        services_->audio->load->SetResult();
        app_->RunFrame();
        ASSERT_TRUE(load.IsCompleted());
        load.ResultForTesting();
    }
    // What one manager frame asks of the services.
    Journal Frame() {
        services_->journal.clear();
        app_->RunFrame();
        return services_->journal;
    }

    Engine::NullPlatform platform_;
    std::unique_ptr<Engine::Application> app_;
    std::unique_ptr<Testing::RecordingRegistry> services_;
    GameplayManager* manager_ = nullptr;
    std::vector<bool> busy_events_;
    int failures_ = 0;
};

// A playable frame ticks the clock and drives every service in the fixed order; an unplayable one
// only moves the camera; without a ready registry nothing runs.
TEST_F(GameplayManagerTest, FrameBranchesCallTheServicesInOrder) {
    services_->ready = false;
    EXPECT_EQ(Frame(), Journal{});
    services_->ready = true;
    services_->audio->chart_time_ms = -2000;
    EXPECT_EQ(Frame(), Journal{"camera.UpdateAt -2000"});
    LoadBoth();
    services_->audio->chart_time_ms = 1234;
    EXPECT_EQ(Frame(),
              (Journal{"audio.TickClock", "camera.UpdateAt 1234", "feedback.Tick", "chart.DisplayAt 1234",
                       "chart.JudgeAt 1234", "judgement.Tick 1234", "particles.Tick", "hitsound.Tick"}));
    // While a load runs the play is not playable.
    Engine::Task<> reload = manager_->LoadAudioAsync(Clip(), {});
    EXPECT_FALSE(manager_->IsPlayable());
    EXPECT_EQ(Frame(), Journal{"camera.UpdateAt 1234"});
}

// A second load cancels the first without a busy change in between and without unloading what the
// second one loads; the first task ends cancelled.
TEST_F(GameplayManagerTest, SecondLoadSupersedesTheFirst) {
    Engine::Task<> first = manager_->LoadAsync(NewChart(), Clip(), {});
    EXPECT_TRUE(manager_->IsBusy());
    Engine::Task<> second = manager_->LoadAsync(NewChart(), Clip(), {});
    app_->RunFrame();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_THROW(first.ResultForTesting(), Engine::OperationCanceledException);
    EXPECT_EQ(busy_events_, std::vector<bool>{true});
    services_->journal.clear();
    services_->audio->load->SetResult();
    app_->RunFrame();
    second.ResultForTesting();
    EXPECT_EQ(busy_events_, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager_->IsChartLoaded());
    EXPECT_TRUE(manager_->IsAudioLoaded());
    EXPECT_EQ(services_->journal.front(), "hitsound.Preload");
    EXPECT_EQ(std::count(services_->journal.begin(), services_->journal.end(), "audio.Unload"), 0);
    EXPECT_EQ(std::count(services_->journal.begin(), services_->journal.end(), "chart.Unload"), 0);
    EXPECT_EQ(failures_, 0);
}

// Cancelling a running load, unloading the audio or stopping everything ends the busy state; only
// CancelLoad unloads what the load was loading.
TEST_F(GameplayManagerTest, EveryCancelEndsTheBusyState) {
    struct Case {
        const char* what;
        void (GameplayManager::*cancel)();
        bool unloads_chart;
    };
    for (const Case& c : {Case{"CancelLoad", &GameplayManager::CancelLoad, true},
                          Case{"UnloadAudio", &GameplayManager::UnloadAudio, false},
                          Case{"StopAll", &GameplayManager::StopAll, true}}) {
        SCOPED_TRACE(c.what);
        busy_events_.clear();
        services_->journal.clear();
        Engine::Task<> load = manager_->LoadAsync(NewChart(), Clip(), {});
        (manager_->*c.cancel)();
        app_->RunFrame();
        ASSERT_TRUE(load.IsCompleted());
        EXPECT_THROW(load.ResultForTesting(), Engine::OperationCanceledException);
        EXPECT_FALSE(manager_->IsBusy());
        EXPECT_EQ(busy_events_, (std::vector<bool>{true, false}));
        EXPECT_EQ(manager_->IsChartLoaded(), !c.unloads_chart);
        EXPECT_FALSE(manager_->IsAudioLoaded());
        manager_->UnloadChart();
    }
    EXPECT_EQ(failures_, 0);
}

// A failing load pauses, unloads what it loaded and reports the failure once.
TEST_F(GameplayManagerTest, FailedLoadUnloadsAndReports) {
    Engine::Task<> load = manager_->LoadAsync(NewChart(), Clip(), {});
    services_->audio->load->SetException(std::make_exception_ptr(Engine::IOException("broken")));
    app_->RunFrame();
    EXPECT_THROW(load.ResultForTesting(), Engine::IOException);
    EXPECT_EQ(failures_, 1);
    EXPECT_FALSE(manager_->IsChartLoaded());
    EXPECT_FALSE(manager_->IsBusy());
    EXPECT_EQ(busy_events_, (std::vector<bool>{true, false}));
}

// Loads check their arguments before anything changes, and need a ready registry.
TEST_F(GameplayManagerTest, LoadArguments) {
    Engine::Task<> no_chart = manager_->LoadAsync(nullptr, Clip(), {});
    EXPECT_THROW(no_chart.ResultForTesting(), Engine::ArgumentNullException);
    Engine::Task<> no_clip = manager_->LoadAudioAsync(nullptr, {});
    EXPECT_THROW(no_clip.ResultForTesting(), Engine::ArgumentNullException);
    services_->ready = false;
    Engine::Task<> not_ready = manager_->LoadChartAsync(NewChart(), {});
    EXPECT_THROW(not_ready.ResultForTesting(), Engine::InvalidOperationException);
    EXPECT_TRUE(busy_events_.empty());
    EXPECT_THROW(manager_->SetServices(nullptr), Engine::ArgumentNullException);
}

// The lead-in starts 2 s before chart time 0, or at the chart's OFFSET when that is earlier.
TEST_F(GameplayManagerTest, StartTime) {
    EXPECT_EQ(manager_->StartTime(), -2000);
    for (auto [offset, start] : {std::pair{0, -2000}, {-1500, -2000}, {-3000, -3000}, {500, -2000}}) {
        services_->chart->chart = NewChart(offset);
        EXPECT_EQ(manager_->StartTime(), start) << offset;
    }
}

// Restart pauses, seeks to the start with a reset of hit sounds and particles, then resumes.
TEST_F(GameplayManagerTest, RestartOrder) {
    LoadBoth();
    services_->journal.clear();
    manager_->Restart();
    EXPECT_EQ(services_->journal, (Journal{"audio.Pause", "hitsound.StopAll", "audio.SeekChart -2000 reset",
                                           "hitsound.Reset", "particles.Clear", "audio.Resume"}));
}

// Setting the note speed rebuilds the chart and seeks back to the current time, once per change;
// distances along the lanes follow it.
TEST_F(GameplayManagerTest, NoteSpeedRebuildsOnce) {
    EXPECT_FLOAT_EQ(Runtime::LaneGeometry::TimeToDistance(1000), 150.0f);
    LoadBoth();
    services_->audio->chart_time_ms = 700;
    services_->journal.clear();
    manager_->SetNoteSpeed(8.0f);
    manager_->SetNoteSpeed(8.0f);
    EXPECT_EQ(services_->journal,
              (Journal{"chart.Build", "audio.SeekChart 700 reset", "hitsound.Reset", "particles.Clear"}));
    EXPECT_FLOAT_EQ(GameplayManager::CurrentNoteSpeed(), 8.0f);
    EXPECT_FLOAT_EQ(Runtime::LaneGeometry::TimeToDistance(1000), 200.0f);
}

// Health to the sky's blood level and grey switch and to the post-effect targets.
TEST(GameplayManagerHealthTest, BloodAndEffectTable) {
    struct Row {
        float health, blood, gray, vignette, aberration;
    };
    for (const Row& row : {Row{1.0f, 0.0f, 0.0f, 0.0f, 0.0f}, Row{0.75f, 0.5f, 0.0f, 0.0f, 0.0f},
                           Row{0.5f, 1.0f, 0.0f, 0.0f, 0.0f}, Row{0.25f, 5.5f, 0.0f, 0.0f, 0.5f},
                           Row{0.0f, 10.0f, 1.0f, 0.55f, 1.0f}, Row{-0.1f, 10.0f, 1.0f, 0.55f, 1.0f},
                           Row{1.5f, 0.0f, 0.0f, 0.0f, 0.0f}}) {
        SCOPED_TRACE(row.health);
        EXPECT_FLOAT_EQ(Runtime::GameplayConstants::BloodLevel(row.health), row.blood);
        EXPECT_FLOAT_EQ(GameplayManager::BloodGray(row.health), row.gray);
        EXPECT_FLOAT_EQ(GameplayManager::VignetteTarget(row.health), row.vignette);
        EXPECT_FLOAT_EQ(Runtime::GameplayConstants::AberrationLevel(row.health), row.aberration);
    }
}

}  // namespace
}  // namespace Lumivane::Gameplay

/*
 * Runs a GameplayPreviewLoader inside an application on a NullPlatform, with its chart and audio
 * read from a temporary resource folder. The fixture points Resources at that folder, starts an
 * empty scene and supplies recording services. Each test puts a manager and the loader on one
 * object and then steps frames by hand. Results are read from the captured log, the manager's
 * state and the services' journal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/resources/Resources.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/preview/GameplayPreviewLoader.h"
#include "support/PackageFolder.h"
#include "tests/gameplay/support/RecordingRegistry.h"

namespace Lumivane::Gameplay {
namespace {

class GameplayPreviewLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Seed and test name together give the tests of one run separate folders, so one test's
        // TearDown cannot delete another's files.
        root_ = std::filesystem::temp_directory_path() /
                ("lumivane-preview-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An ofstream does not create missing directories, so the subfolder must exist before
        // WriteChart runs.
        std::filesystem::create_directories(root_ / "test");
        Engine::Resources::SetRoot(root_.string());
        // The scene is registered under a path but started by its bare name, without folder or
        // extension.
        Engine::SceneRegistry::Register("Tests/Preview Scene.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Preview Scene");
        services_ = std::make_unique<Testing::RecordingRegistry>();
    }
    void TearDown() override {
        // The application goes before the services, because AddManager hands managers on its
        // objects a raw pointer to them.
        app_.reset();
        services_.reset();
        std::filesystem::remove_all(root_);
    }

    void WriteChart() {
        // The temporary stream closes at the end of this statement, so the chart is complete on
        // disk before any frame runs.
        std::ofstream(root_ / "test" / "2.txt") << "OFFSET(0);\nBPM(0,120);\nTAP(1000,0);\n";
    }

    GameplayManager& AddManager(Engine::GameObject& object) {
        GameplayManager& manager = object.AddComponent<GameplayManager>();
        manager.SetServices(services_.get());
        return manager;
    }

    std::filesystem::path root_;
    Engine::NullPlatform platform_;
    std::unique_ptr<Engine::Application> app_;
    std::unique_ptr<Testing::RecordingRegistry> services_;
};

// What goes missing is reported once, first the manager, then the chart (even when the song is
// missing too), then the song.
TEST_F(GameplayPreviewLoaderTest, ReportsWhatIsMissing) {
    struct Case {
        const char* what;
        bool manager, chart;
        const char* message;
    };
    const Case cases[] = {
        {"no manager", false, true,
         "GameplayPreviewLoader: GameplayManager not found on the same object: Preview"},
        {"nothing", true, false, "GameplayPreviewLoader: chart not found in Resources at 'test/2'."},
        {"no song", true, true, "GameplayPreviewLoader: audio not found in Resources at 'test/100.01'."},
    };
    for (const Case& c : cases) {
        // Clears the chart left by the previous case; removing a file that isn't there is not an
        // error.
        std::filesystem::remove(root_ / "test" / "2.txt");
        if (c.chart)
            WriteChart();
        // A new capture for each case, opened before the components are added, keeps the count of
        // one entry from including earlier cases.
        Engine::Log::ScopedCapture capture;
        Engine::GameObject& object = Engine::GameObject::Create("Preview");
        if (c.manager)
            AddManager(object);
        object.AddComponent<GameplayPreviewLoader>();
        app_->RunFrame();
        const auto entries = capture.Entries();
        ASSERT_EQ(entries.size(), 1u) << c.what;
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, c.message)) << c.what;
        // The hint about extensions is required only when the chart is missing. As there is
        // exactly one entry, it must be part of the same message.
        EXPECT_TRUE(c.chart ||
                    capture.Contains(Engine::LogLevel::Error, "known text extension (for example .txt)"));
        Engine::Object::Destroy(object);
        app_->RunFrame();
    }
}

// With both resources there, the note speed is the multiple of 6, the mode follows the switch,
// the load runs and the play starts from its lead-in.
TEST_F(GameplayPreviewLoaderTest, LoadsAndStarts) {
    WriteChart();
    // The loader asks for 'test/100.01', so only the final .wav is the extension and .01 belongs
    // to the name.
    Lumivane::Testing::WriteSilentWav(root_ / "test" / "100.01.wav");
    Engine::GameObject& object = Engine::GameObject::Create("Preview");
    GameplayManager& manager = AddManager(object);
    GameplayPreviewLoader::Settings settings;
    settings.noteSpeedMultiplier = 1.5f;
    settings.autoJudgement = false;
    object.AddComponent<GameplayPreviewLoader>(settings);
    app_->RunFrame();
    // 1.5 * 6 = 9, already set while the audio load is still pending.
    EXPECT_FLOAT_EQ(manager.NoteSpeed(), 9.0f);
    EXPECT_EQ(services_->judgement->Mode(), Judgement::JudgementInputMode::Touch);
    ASSERT_TRUE(manager.IsBusy());
    // The recorded load stays pending until completed here; the next frame lets the manager finish
    // loading.
    services_->audio->load->SetResult();
    app_->RunFrame();
    EXPECT_TRUE(manager.IsChartLoaded());
    const auto& journal = services_->journal;
    const auto seek = std::find(journal.begin(), journal.end(), "audio.SeekChart -2000 reset");
    ASSERT_NE(seek, journal.end());
    // Searching from the seek onwards proves the order: a Resume logged only before the seek would
    // fail.
    EXPECT_NE(std::find(seek, journal.end(), "audio.Resume"), journal.end());
}

}  // namespace
}  // namespace Lumivane::Gameplay

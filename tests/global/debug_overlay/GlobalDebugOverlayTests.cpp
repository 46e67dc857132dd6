#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/diagnostics/LogConsole.h"
#include "engine/diagnostics/PerformanceGauge.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "global/debug_overlay/DebugOverlayTemplates.h"
#include "global/debug_overlay/GlobalDebugOverlay.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"

namespace Lumivane::GlobalManager {
namespace {

using Engine::LogLevel;
using Utilities::GamePrefs::SettingsPrefs;

constexpr std::string_view kGauge = GlobalDebugOverlay::kPerformanceGaugeLocation;
constexpr std::string_view kConsole = GlobalDebugOverlay::kLogConsoleLocation;

// How the scripted package answers a load of one location.
enum class Answer { Registered, Missing, Throws, BuilderThrows, Pending };

// What the package was asked, kept by the test while the overlay owns the source.
struct PackageRecord {
    bool ready = true;
    std::map<std::string, Answer, std::less<>> answers;
    std::vector<std::string> loads;
    std::vector<std::string> releases;
    std::map<std::string, Engine::TaskCompletionSource<const Engine::ObjectTemplate*>, std::less<>> pending;
};

class ScriptedPackage final : public IOverlayTemplateSource {
  public:
    explicit ScriptedPackage(PackageRecord& record) : record_(record) {}

    bool IsMainPackageReady() const override { return record_.ready; }
    Engine::Task<const Engine::ObjectTemplate*> LoadTemplateAsync(std::string location,
                                                                  Engine::CancellationToken) override {
        record_.loads.push_back(location);
        const auto answer = record_.answers.find(location);
        switch (answer == record_.answers.end() ? Answer::Registered : answer->second) {
            case Answer::Registered:
                co_return Engine::TemplateRegistry::Find(location);
            case Answer::Missing:
                co_return nullptr;
            case Answer::Throws:
                throw std::runtime_error("Package file is unreadable.");
            case Answer::BuilderThrows:
                co_return &BrokenTemplate();
            case Answer::Pending:
                co_return co_await record_.pending[location].GetTask();
        }
        co_return nullptr;
    }
    void ReleaseTemplate(const std::string& location) override { record_.releases.push_back(location); }

  private:
    static const Engine::ObjectTemplate& BrokenTemplate() {
        static const Engine::ObjectTemplate broken("Tests/Broken Overlay", []() -> Engine::GameObject& {
            throw std::runtime_error("The overlay template is damaged.");
        });
        return broken;
    }

    PackageRecord& record_;
};

// A run on an empty scene with an open database, the real overlay templates registered and the
// overlay reading them through a scripted package.
class GlobalDebugOverlayTest : public Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDebugOverlay::ResetInstanceForTesting();
        OpenDatabase();
        DebugOverlayTemplates::Register();
        Engine::SceneRegistry::Register("Tests/Empty Scene.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Empty Scene");
    }
    void TearDown() override {
        // Loads still waiting end while the run is whole.
        package_.pending.clear();
        app_.reset();
        GlobalDebugOverlay::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }

    GlobalDebugOverlay& Overlay() {
        GlobalDebugOverlay& overlay = GlobalDebugOverlay::Instance();
        if (!source_set_) {
            overlay.SetTemplateSource(std::make_unique<ScriptedPackage>(package_));
            source_set_ = true;
        }
        return overlay;
    }
    static void SetSetting(const char* text) {
        ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::DebugOverlay, text));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            app_->RunFrame();
    }
    static bool Shown(const Engine::GameObject* instance) {
        return instance != nullptr && instance->ActiveInHierarchy();
    }

    PackageRecord package_;
    bool source_set_ = false;
    Engine::NullPlatform platform_;
    std::unique_ptr<Engine::Application> app_;
};

// Switching the setting on loads both overlays once, named after their templates, and shows them;
// off hides them without unloading, on again shows the same instances at once, and they stay
// through a scene change.
TEST_F(GlobalDebugOverlayTest, SettingShowsAndHidesBothOverlays) {
    GlobalDebugOverlay& overlay = Overlay();
    overlay.Initialize();
    EXPECT_FALSE(overlay.Enabled());
    SetSetting("1");
    Frames(2);
    Engine::GameObject* gauge = overlay.InstanceAt(kGauge);
    Engine::GameObject* console = overlay.InstanceAt(kConsole);
    ASSERT_NE(gauge, nullptr);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(gauge->Name(), "Perfgauge");
    EXPECT_EQ(console->Name(), "Logpane");
    EXPECT_TRUE(Shown(gauge));
    EXPECT_TRUE(Shown(console));
    EXPECT_NE(gauge->GetComponentInChildren<Engine::PerformanceGauge>(), nullptr);
    EXPECT_NE(console->GetComponentInChildren<Engine::LogConsole>(), nullptr);

    SetSetting("0");
    EXPECT_FALSE(Shown(overlay.InstanceAt(kGauge)));
    EXPECT_FALSE(Shown(overlay.InstanceAt(kConsole)));
    SetSetting("1");
    EXPECT_EQ(overlay.InstanceAt(kGauge), gauge);
    EXPECT_TRUE(Shown(gauge));
    EXPECT_TRUE(Shown(console));

    Engine::SceneManager::LoadScene("Empty Scene");
    Frames(2);
    EXPECT_EQ(overlay.InstanceAt(kGauge), gauge);
    EXPECT_EQ(overlay.InstanceAt(kConsole), console);
    EXPECT_EQ(package_.loads, (std::vector<std::string>{std::string(kGauge), std::string(kConsole)}));
    EXPECT_TRUE(package_.releases.empty());
}

// With the setting off from the start nothing is loaded, however long the game runs.
TEST_F(GlobalDebugOverlayTest, OffLoadsNothing) {
    Overlay().Initialize();
    Frames(30);
    EXPECT_TRUE(package_.loads.empty());
    EXPECT_EQ(Engine::Object::FindFirstObjectByType<Engine::PerformanceGauge>(true), nullptr);
    EXPECT_EQ(Engine::Object::FindFirstObjectByType<Engine::LogConsole>(true), nullptr);
}

// On and off again before the loads end: the overlays load one after the other and end hidden,
// as the latest wish says.
TEST_F(GlobalDebugOverlayTest, LatestWishWinsWhenTheLoadEnds) {
    package_.answers = {{std::string(kGauge), Answer::Pending}, {std::string(kConsole), Answer::Pending}};
    GlobalDebugOverlay& overlay = Overlay();
    overlay.Initialize();
    SetSetting("1");
    SetSetting("0");
    EXPECT_EQ(package_.loads, std::vector<std::string>{std::string(kGauge)});
    package_.pending[std::string(kGauge)].SetResult(Engine::TemplateRegistry::Find(kGauge));
    Frames(1);
    ASSERT_EQ(package_.loads.size(), 2u);
    package_.pending[std::string(kConsole)].SetResult(Engine::TemplateRegistry::Find(kConsole));
    Frames(1);
    ASSERT_NE(overlay.InstanceAt(kGauge), nullptr);
    ASSERT_NE(overlay.InstanceAt(kConsole), nullptr);
    EXPECT_FALSE(Shown(overlay.InstanceAt(kGauge)));
    EXPECT_FALSE(Shown(overlay.InstanceAt(kConsole)));
}

// An overlay destroyed while a load runs gives the template back, warns of nothing and keeps no
// instance.
TEST_F(GlobalDebugOverlayTest, DestroyedWhileLoadingReleasesTheTemplate) {
    package_.answers = {{std::string(kGauge), Answer::Pending}};
    Engine::Log::ScopedCapture log;
    GlobalDebugOverlay& overlay = Overlay();
    overlay.Initialize();
    SetSetting("1");
    Engine::Object::Destroy(overlay.GetGameObject());
    Frames(2);
    EXPECT_EQ(package_.releases, std::vector<std::string>{std::string(kGauge)});
    EXPECT_EQ(package_.loads.size(), 1u);
    for (const Engine::LogEntry& entry : log.Entries())
        EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;
    EXPECT_EQ(Engine::Object::FindFirstObjectByType<Engine::PerformanceGauge>(true), nullptr);
}

// One overlay's template that is missing, fails to load or fails to build.
struct FailureCase {
    const char* name;
    std::string_view failing;
    Answer answer;
    const char* warning;
};

void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class OverlayFailureTest : public GlobalDebugOverlayTest,
                           public ::testing::WithParamInterface<FailureCase> {};

// The failed template is released and warned about, the other overlay still shows, and the failed
// one is not tried again when the overlays are switched off and on.
TEST_P(OverlayFailureTest, OneFailedOverlayLeavesTheOther) {
    const FailureCase& c = GetParam();
    package_.answers = {{std::string(c.failing), c.answer}};
    Engine::Log::ScopedCapture log;
    GlobalDebugOverlay& overlay = Overlay();
    overlay.Initialize();
    SetSetting("1");
    Frames(2);
    const std::string_view other = c.failing == kGauge ? kConsole : kGauge;
    EXPECT_EQ(overlay.InstanceAt(c.failing), nullptr);
    EXPECT_TRUE(Shown(overlay.InstanceAt(other)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
    EXPECT_EQ(package_.releases, std::vector<std::string>{std::string(c.failing)});

    SetSetting("0");
    SetSetting("1");
    EXPECT_EQ(package_.loads.size(), 2u);
    EXPECT_TRUE(Shown(overlay.InstanceAt(other)));
}

INSTANTIATE_TEST_SUITE_P(
    Failures,
    OverlayFailureTest,
    ::testing::Values(
        FailureCase{"GaugeMissing", kGauge, Answer::Missing,
                    "Debug overlay prefab is missing: Prefabs_Perfgauge"},
        FailureCase{"GaugeLoadThrows", kGauge, Answer::Throws,
                    "Debug overlay prefab failed to load: Prefabs_Perfgauge: Package file is unreadable."},
        FailureCase{
            "ConsoleBuilderThrows", kConsole, Answer::BuilderThrows,
            "Debug overlay prefab failed to load: Prefabs_Logpane: The overlay template is damaged."}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// Without a ready main package the overlay warns once and loads nothing.
TEST_F(GlobalDebugOverlayTest, NoMainPackageWarns) {
    package_.ready = false;
    Engine::Log::ScopedCapture log;
    Overlay().Initialize();
    SetSetting("1");
    Frames(2);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "Debug overlay is unavailable: the main package is not ready."));
    EXPECT_TRUE(package_.loads.empty());
}

}  // namespace
}  // namespace Lumivane::GlobalManager

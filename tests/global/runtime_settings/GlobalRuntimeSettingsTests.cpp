/*
 * Drives the global runtime settings through a fake Android display bridge, a captured log and a
 * running application. A settings text goes in through the parse functions or through the store's
 * Set, and the tests read back a frame rate, a render scale, a requested display mode or the log
 * line it left. The store, the runtime settings, the bridge pointer and the screen rate are shared
 * static state, so the fixture resets them before or after each test. The last test works on a
 * compositor alone, without the store's settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/HybridCameraCompositor.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"
#include "global/runtime_settings/AndroidDisplayModes.h"
#include "global/runtime_settings/IDisplayModeBridge.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"

namespace Lumivane::GlobalManager {
namespace {

using DisplayModes = GlobalRuntimeSettings::AndroidDisplayModes;
using Utilities::GamePrefs::SettingsPrefs;

// A phone's display as the bridge would report it; work for the UI thread waits in a queue.
class FakeDisplayBridge : public IDisplayModeBridge {
  public:
    bool HasActivity() override { return true; }
    DisplayMode CurrentMode() override { return current; }
    // Only this query can fail, so a test with fail_query set shows what happens when the current
    // mode is still readable but the list is not.
    std::vector<DisplayMode> SupportedModes() override {
        if (fail_query)
            throw std::runtime_error("display gone");
        return modes;
    }
    float DisplayRefreshRate() override { return current.refresh_rate; }
    // Nothing runs here. A test can therefore see that work was posted before it calls RunUiThread
    // to carry it out.
    void RunOnUiThread(std::function<void()> runnable) override { ui_queue.push_back(std::move(runnable)); }
    std::int32_t PreferredDisplayModeId() override { return preferred; }
    void SetPreferredDisplayModeId(std::int32_t id) override { preferred = id; }

    void RunUiThread() {
        for (auto& runnable : ui_queue)
            runnable();
        ui_queue.clear();
    }

    // The fields are id, width, height and refresh rate, which the log writes as "#1
    // 1080x2400@60".
    DisplayMode current{1, 1080, 2400, 60.0f};
    std::vector<DisplayMode> modes;
    std::vector<std::function<void()>> ui_queue;
    // Setting the preferred id leaves current as it is, so Describe can show mode #1 together with
    // a preferred id of 2.
    std::int32_t preferred = 0;
    bool fail_query = false;
};

class GlobalRuntimeSettingsTest : public Testing::TempDatabaseTest {
  protected:
    // The order matters: both scenes must be registered before Start looks up "Empty Scene" by
    // name, and the database must be open before the store loads from it.
    void SetUp() override {
        TempDatabaseTest::SetUp();
        GlobalSettingsStore::ResetInstanceForTesting();
        // The function runs again on each load of the scene, so each load gets a compositor of its
        // own that has never seen an earlier scale.
        Engine::SceneRegistry::Register("Tests/Compositor Scene.scene", [](Engine::Scene) {
            Engine::GameObject& object = Engine::GameObject::Create("Compositor");
            Engine::Camera& camera = object.AddComponent<Engine::Camera>();
            auto& compositor = object.AddComponent<Engine::HybridCameraCompositor>();
            compositor.AddBaseCamera(camera);
            // Inactive compositors get the scale too.
            object.SetActive(false);
        });
        Engine::SceneRegistry::Register("Tests/Empty Scene.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Empty Scene");
        OpenDatabase();
        GlobalSettingsStore::Instance().Load();
        GlobalRuntimeSettings::ResetState();
        // A rate of 0 over 1 stands for an unknown screen, so "Unlimited" yields 60 unless a test
        // sets a rate or a bridge.
        Engine::Screen::SetRefreshRate(0, 1);
    }
    // The bridge is a local of the test body and is gone by now. A failed ASSERT leaves the body
    // before its own clean-up, so the pointer is dropped here as well.
    void TearDown() override {
        GlobalRuntimeSettings::ResetState();
        DisplayModes::SetBridgeForTesting(nullptr);
        Engine::Screen::SetRefreshRate(0, 1);
        app_.reset();
        GlobalSettingsStore::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }

    // Each time the frame rate is applied one such line is logged, so the count shows how often a
    // change was really handled.
    int FrameRateLines() const {
        int count = 0;
        for (const Engine::LogEntry& entry : log_.Entries())
            count += entry.message.starts_with("[FrameRate] setting=") ? 1 : 0;
        return count;
    }

    Engine::Log::ScopedCapture log_;
    // Declared before app_, which is built on it, so the platform is destroyed after the
    // application even if TearDown did not reset app_.
    Engine::NullPlatform platform_;
    std::unique_ptr<Engine::Application> app_;
};

// Frame-rate and quality texts, on a desktop without the display bridge.
TEST_F(GlobalRuntimeSettingsTest, ParsesFrameRateAndQualityTexts) {
    struct FrameRateCase {
        const char* text;
        unsigned numerator;
        unsigned denominator;
        int rate;
    };
    // "Unlimited" follows the screen whatever its case or outer spaces: 144 over 1 gives 144, and
    // 60000 over 1001, about 59.94, gives 60. "120" holds even when the screen rate is unknown.
    // "90" and "120.0" are not accepted texts and give 60, so the text is matched and not read as
    // a number.
    const FrameRateCase frame_rates[] = {
        {"Unlimited", 0, 1, 60},
        {" unlimited ", 144, 1, 144},
        {"UNLIMITED", 60000, 1001, 60},
        {"Unlimited", 1, 0, 60},
        {"120", 0, 1, 120},
        {" 120 ", 0, 1, 120},
        {"60", 144, 1, 60},
        {"90", 144, 1, 60},
        {"120.0", 0, 1, 60},
        {"abc", 0, 1, 60},
        {"", 0, 1, 60},
    };
    for (const FrameRateCase& c : frame_rates) {
        Engine::Screen::SetRefreshRate(c.numerator, c.denominator);
        EXPECT_EQ(GlobalRuntimeSettings::ParseFrameRate(c.text), c.rate) << c.text << " at " << c.numerator;
    }
    // Without a bridge the request for a display mode ends in this warning, and the parse still
    // returns its rate.
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "[FrameRate] currentActivity is null, display mode not requested."));

    struct QualityCase {
        const char* text;
        float scale;
    };
    // The whole word has to match, so "highest" falls to the lowest scale as an empty text does.
    // The spelling "MEDUIM" is accepted beside "Medium" and must keep giving 0.7.
    const QualityCase qualities[] = {{" High ", 1.0f}, {"high", 1.0f}, {"Medium", 0.7f}, {"MEDUIM", 0.7f},
                                     {"low", 0.4f},    {"", 0.4f},     {"highest", 0.4f}};
    for (const QualityCase& c : qualities)
        EXPECT_EQ(GlobalRuntimeSettings::ParseRenderScale(c.text), c.scale) << c.text;
}

// An unknown screen rate (no display, or a zero denominator) is never NaN in the log either.
TEST_F(GlobalRuntimeSettingsTest, UnknownScreenRatesAreZeroNotNaN) {
    Engine::Screen::SetSize(640, 360);
    Engine::Screen::SetRefreshRate(60, 0);
    EXPECT_EQ(GlobalRuntimeSettings::ScreenDescription(), "640x360@0Hz");
    // This 60 is the fallback and not the numerator; the parse table above gets 60 from 1 over 0
    // too.
    EXPECT_EQ(GlobalRuntimeSettings::HighestDisplayRate(), 60);
    // 60000 / 1001 is 59.9401, shown with two decimals, while the whole number above is shown
    // without any.
    Engine::Screen::SetRefreshRate(60000, 1001);
    EXPECT_EQ(GlobalRuntimeSettings::ScreenDescription(), "640x360@59.94Hz");
}

// The fastest mode of the current size up to cap + 1, first among equals; never another size or a
// non-finite rate.
TEST_F(GlobalRuntimeSettingsTest, ChoosesTheFastestModeOfTheCurrentSize) {
    const DisplayMode current{1, 1080, 2400, 60.0f};
    // The largest float serves as "no cap". Adding the tolerance of 1 leaves it unchanged, so it
    // does not overflow to infinity.
    const float none = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<DisplayMode> modes;
        float cap;
        float rate;
        std::int32_t id;
    };
    // A cap of 120 admits rates up to 121, so 120.8 is chosen and 121.5 is not. When no mode
    // qualifies, the result is rate 0 with id 0, which callers can tell from a real choice.
    const Case cases[] = {
        {"60 and 120, no cap", {{1, 1080, 2400, 60.0f}, {2, 1080, 2400, 120.0f}}, none, 120.0f, 2},
        {"90 under a cap of 120", {{1, 1080, 2400, 60.0f}, {3, 1080, 2400, 90.0f}}, 120.0f, 90.0f, 3},
        {"120.8 passes a cap of 120", {{4, 1080, 2400, 120.8f}}, 120.0f, 120.8f, 4},
        {"121.5 does not", {{4, 1080, 2400, 121.5f}}, 120.0f, 0.0f, 0},
        {"equal rates keep the first", {{5, 1080, 2400, 120.0f}, {6, 1080, 2400, 120.0f}}, none, 120.0f, 5},
        {"another size never", {{7, 1440, 3200, 144.0f}, {1, 1080, 2400, 60.0f}}, none, 60.0f, 1},
        {"non-finite rates never",
         {{8, 1080, 2400, nan}, {9, 1080, 2400, inf}, {1, 1080, 2400, 60.0f}},
         none,
         60.0f,
         1},
        {"no modes", {}, none, 0.0f, 0},
    };
    for (const Case& c : cases) {
        const auto choice = DisplayModes::ChooseMode(current, c.modes, c.cap);
        EXPECT_EQ(choice.rate, c.rate) << c.name;
        EXPECT_EQ(choice.mode_id, c.id) << c.name;
    }
}

// With a bridge, "Unlimited" asks for the fastest mode on the UI thread and returns its rate
// rounded half to even; a mode id of 0 is not posted; a failing bridge gives 0 after a warning.
TEST_F(GlobalRuntimeSettingsTest, RequestsTheChosenModeOnTheUiThread) {
    FakeDisplayBridge bridge;
    DisplayModes::SetBridgeForTesting(&bridge);
    bridge.modes = {{1, 1080, 2400, 60.0f}, {2, 1080, 2400, 120.0f}, {3, 1440, 3200, 144.0f}};
    // The screen rate is unknown here and would give 60, so 120 can only come from the bridge. The
    // 144 Hz mode is passed over because its size is not the current 1080x2400.
    EXPECT_EQ(GlobalRuntimeSettings::ParseFrameRate(" unlimited "), 120);
    EXPECT_TRUE(log_.Contains(
        Engine::LogLevel::Info,
        "[FrameRate] android current mode #1 1080x2400@60, display.getRefreshRate=60, cap=none, "
        "supported: #1 1080x2400@60 #2 1080x2400@120 #3 1440x3200@144; requesting #2@120"));
    // Exactly one request is waiting. The preferred id changes only when the queue is run, and the
    // "0 -> 2" line is checked after that.
    ASSERT_EQ(bridge.ui_queue.size(), 1u);
    bridge.RunUiThread();
    EXPECT_EQ(bridge.preferred, 2);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Info, "[FrameRate] window preferredDisplayModeId 0 -> 2"));
    EXPECT_EQ(DisplayModes::Describe(),
              "android mode #1@60, display.getRefreshRate=60, window.preferredDisplayModeId=2");

    bridge.modes = {{3, 1080, 2400, 90.0f}};
    // The return value is the rate the text asks for, even though the best mode under the cap has
    // only 90 Hz; the mode request is separate from it.
    EXPECT_EQ(GlobalRuntimeSettings::ParseFrameRate("120"), 120);
    EXPECT_TRUE(
        log_.Contains(Engine::LogLevel::Info, "cap=120, supported: #3 1080x2400@90; requesting #3@90"));
    bridge.RunUiThread();
    EXPECT_EQ(bridge.preferred, 3);

    struct RoundCase {
        float rate;
        std::int32_t rounded;
    };
    // Both rates are exact in a float and so are true ties: 120.5 goes down to the even 120 and
    // 121.5 up to the even 122. The mode id is 0, so the queue, emptied by the run above, has to
    // stay empty.
    for (const RoundCase c : {RoundCase{120.5f, 120}, RoundCase{121.5f, 122}}) {
        bridge.modes = {{0, 1080, 2400, c.rate}};
        EXPECT_EQ(DisplayModes::Request(std::numeric_limits<float>::max()), c.rounded);
        EXPECT_TRUE(bridge.ui_queue.empty());
    }
    // The exception from SupportedModes must not leave Request; its text ends up at the end of the
    // warning.
    bridge.fail_query = true;
    EXPECT_EQ(DisplayModes::Request(120.0f), 0);
    EXPECT_TRUE(log_.Contains(Engine::LogLevel::Warning,
                              "[FrameRate] Could not query Android display modes: display gone"));
    DisplayModes::SetBridgeForTesting(nullptr);
    EXPECT_EQ(DisplayModes::Describe(), "android: no activity");
}

// Apply binds the store once however often it is called; later changes apply inside Set, and the
// compositors of every loaded scene (inactive ones too) follow the quality, also in scenes loaded
// afterwards.
TEST_F(GlobalRuntimeSettingsTest, AppliesStoreChangesAndScalesCompositors) {
    // The inner catch looks at the parameter name and then rethrows, because EXPECT_THROW has to
    // see the exception itself.
    EXPECT_THROW(
        try { GlobalRuntimeSettings::Apply(nullptr); } catch (const Engine::ArgumentNullException& error) {
            EXPECT_EQ(error.ParamName(), "preferences");
            throw;
        },
        Engine::ArgumentNullException);
    GlobalSettingsStore& store = GlobalSettingsStore::Instance();
    GlobalRuntimeSettings::Apply(&store);
    GlobalRuntimeSettings::Apply(&store);
    EXPECT_EQ(GlobalRuntimeSettings::RenderScaleForTesting(), 1.0f);
    EXPECT_EQ(Engine::Time::VSyncCount(), 0);

    // Drops the lines left by the two Apply calls, so the count below starts from zero. Had the
    // second Apply subscribed again, the next Set would log two lines.
    log_.Clear();
    ASSERT_TRUE(store.Set(SettingsPrefs::FrameRate, "120"));
    EXPECT_EQ(FrameRateLines(), 1);
    EXPECT_EQ(Engine::Time::TargetFrameRate(), 120);
    // Setting the same text succeeds without telling subscribers, so the count stays at 1.
    ASSERT_TRUE(store.Set(SettingsPrefs::FrameRate, "120"));
    EXPECT_EQ(FrameRateLines(), 1);

    // The scene is loaded before the quality changes, so the 0.7 below must have reached a
    // compositor that already existed.
    Engine::SceneManager::LoadScene("Compositor Scene", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(store.Set(SettingsPrefs::GraphicQuality, "Medium"));
    Engine::GameObject* object =
        Engine::SceneManager::GetSceneByName("Compositor Scene").GetRootGameObjects()[0];
    // The object is inactive, so the search has to include inactive ones to find its compositor.
    auto* compositor = object->GetComponentInChildren<Engine::HybridCameraCompositor>(true);
    ASSERT_NE(compositor, nullptr);
    EXPECT_EQ(compositor->BaseCameraRenderScale(), 0.7f);

    // Here the order is reversed: "Low" is set first, and the newly loaded compositor must pick up
    // 0.4 without another change. The object is looked up again because a Single load replaces the
    // old scene.
    ASSERT_TRUE(store.Set(SettingsPrefs::GraphicQuality, "Low"));
    Engine::SceneManager::LoadScene("Compositor Scene", Engine::LoadSceneMode::Single);
    object = Engine::SceneManager::GetSceneByName("Compositor Scene").GetRootGameObjects()[0];
    EXPECT_EQ(object->GetComponentInChildren<Engine::HybridCameraCompositor>(true)->BaseCameraRenderScale(),
              0.4f);
}

// The cast makes the call use Component's own Enabled. The output camera must exist even while it
// is switched off, since the pointer is dereferenced at a scale of 1 as well.
bool OutputEnabled(const Engine::HybridCameraCompositor& compositor) {
    return static_cast<const Engine::Component*>(compositor.OutputCamera())->Enabled();
}

// Below a scale of 1 the base cameras draw into a target of the scaled screen size and the output
// camera stretches it; at 1 they draw to the screen again.
TEST_F(GlobalRuntimeSettingsTest, CompositorRoutesBaseCamerasThroughAScaledTarget) {
    Engine::Screen::SetSize(1280, 720);
    Engine::GameObject& object = Engine::GameObject::Create("Cameras");
    Engine::Camera& camera = object.AddComponent<Engine::Camera>();
    // A depth other than zero shows that the output camera is placed above the base camera's
    // actual depth.
    camera.SetDepth(3.0f);
    auto& compositor = object.AddComponent<Engine::HybridCameraCompositor>();
    compositor.AddBaseCamera(camera);
    EXPECT_EQ(camera.TargetTexture(), nullptr);
    EXPECT_FALSE(OutputEnabled(compositor));

    compositor.SetBaseCameraRenderScale(0.4f);
    ASSERT_NE(camera.TargetTexture(), nullptr);
    // 1280 * 0.4 is 512 and 720 * 0.4 is 288.
    EXPECT_EQ(camera.TargetTexture()->Width(), 512);
    EXPECT_EQ(camera.TargetTexture()->Height(), 288);
    EXPECT_TRUE(OutputEnabled(compositor));
    EXPECT_GT(compositor.OutputCamera()->Depth(), camera.Depth());
    // The base camera must not draw the output layer, which is kept for the output camera.
    EXPECT_EQ(camera.CullingMask() & (1u << Engine::HybridCameraCompositor::kOutputLayer), 0u);

    // NaN counts as full scale. Coming from 0.4, this also shows that the target is released and
    // the old scale is not kept.
    compositor.SetBaseCameraRenderScale(std::nanf(""));
    EXPECT_EQ(compositor.BaseCameraRenderScale(), 1.0f);
    EXPECT_EQ(camera.TargetTexture(), nullptr);
    EXPECT_FALSE(OutputEnabled(compositor));
}

}  // namespace
}  // namespace Lumivane::GlobalManager

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/UIRenderFeature.h"
#include "global/debug_overlay/DebugOverlayTemplates.h"
#include "global/debug_overlay/GlobalDebugOverlay.h"
#include "global/settings/GlobalSettingsStore.h"
#include "global/support/TempDatabase.h"
#include "support/ArtifactPath.h"
#include "support/GlScene.h"

namespace Lumivane::GlobalManager {
namespace {

using Engine::Color32;
using Utilities::GamePrefs::SettingsPrefs;

// Half the reference resolution, so the overlay canvases draw at scale 0.5.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Region {
    int x, y, width, height;  // In pixels, origin bottom-left.
};
// The gauge's panel (460 x 190 at 16 from the top left) and the console's (1100 x 420 at 16 from
// the bottom left), at scale 0.5.
constexpr Region kGaugeRegion{8, kHeight - 8 - 95, 230, 95};
constexpr Region kConsoleRegion{8, 8, 550, 210};

// A dark camera in a headless window over an open database, with the overlay templates registered
// and the overlay bound to the settings.
class DebugOverlayGlTest : public Testing::TempDatabaseTest {
  protected:
    void SetUp() override {
        TempDatabaseTest::SetUp();
        if (!gl_.Start(kWidth, kHeight))
            return;
        Engine::UIRenderFeature::AddTo(gl_.Pipeline());
        GlobalSettingsStore::ResetInstanceForTesting();
        GlobalDebugOverlay::ResetInstanceForTesting();
        OpenDatabase();
        DebugOverlayTemplates::Register();
        Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>().SetBackgroundColor(
            {0.1f, 0.1f, 0.2f, 1});
        GlobalDebugOverlay::Instance().Initialize();
    }
    void TearDown() override {
        gl_.Stop();
        GlobalDebugOverlay::ResetInstanceForTesting();
        GlobalSettingsStore::ResetInstanceForTesting();
        TempDatabaseTest::TearDown();
    }

    // Runs frames, then draws and reads the picture (bottom row first); saved as name.
    std::vector<Color32> Shot(int frames, const std::string& name) {
        std::vector<Color32> pixels = gl_.Shot(frames);
        gl_.Save(name);
        return pixels;
    }
    // The spread of brightness over the region: 0 when it is one flat colour.
    static int Spread(const std::vector<Color32>& pixels, const Region& region) {
        int lowest = 255 * 3, highest = 0;
        for (int y = region.y; y < region.y + region.height; ++y) {
            for (int x = region.x; x < region.x + region.width; ++x) {
                const Color32 c = pixels[static_cast<std::size_t>(y) * kWidth + x];
                const int brightness = c.r + c.g + c.b;
                lowest = std::min(lowest, brightness);
                highest = std::max(highest, brightness);
            }
        }
        return highest - lowest;
    }

    Lumivane::Testing::GlScene gl_;
};

// With the setting on, the gauge (readout and frame graph) and the console (the lines logged
// since) draw over the game, so both regions are far from flat; off again, the game shows through
// both regions as a flat colour.
TEST_F(DebugOverlayGlTest, SettingOnDrawsBothOverlays) {
    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::DebugOverlay, "1"));
    for (int i = 0; i < 5; ++i)
        Engine::Log::Warning("Chart offset was clamped to the allowed range.");
    const std::vector<Color32> shown = Shot(60, "debug_overlay_on.png");
    EXPECT_GT(Spread(shown, kGaugeRegion), 200);
    EXPECT_GT(Spread(shown, kConsoleRegion), 200);

    ASSERT_TRUE(GlobalSettingsStore::Instance().Set(SettingsPrefs::DebugOverlay, "0"));
    const std::vector<Color32> hidden = Shot(1, "debug_overlay_off.png");
    EXPECT_EQ(Spread(hidden, kGaugeRegion), 0);
    EXPECT_EQ(Spread(hidden, kConsoleRegion), 0);
}

}  // namespace
}  // namespace Lumivane::GlobalManager

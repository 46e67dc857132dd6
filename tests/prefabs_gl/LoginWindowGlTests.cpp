#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/UIRenderFeature.h"
#include "prefabs/LoginWindow.h"
#include "prefabs/LoginWindowTemplate.h"
#include "support/ArtifactPath.h"
#include "support/GlPlatform.h"

namespace Lumivane::Prefabs {
namespace {

using Engine::Color32;

// Half the reference resolution, so the window draws at scale 0.5.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Region {
    int x, y, width, height;  // In pixels, origin bottom-left.
};
// The two fields (700 x 90 at 110 and -10 above the centre), at scale 0.5.
constexpr Region kAccountRegion{305, 270 + 55 - 22, 350, 45};
constexpr Region kPasswordRegion{305, 270 - 5 - 22, 350, 45};

// The window made straight from its template over a dark camera in a headless window.
class LoginWindowGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform_ = Lumivane::Testing::MakeGlPlatform(kWidth, kHeight, pipeline_);
        if (!platform_)
            return;
        Engine::UIRenderFeature::AddTo(pipeline_);
        LoginWindowTemplate::Register();
        Engine::SceneRegistry::Register("Tests/Login Stand-in.scene", [](Engine::Scene) {});
        app_ = std::make_unique<Engine::Application>(null_platform_, Engine::ApplicationOptions{1.0 / 60.0});
        app_->Start("Login Stand-in");
        Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>().SetBackgroundColor(
            {0.1f, 0.1f, 0.2f, 1});
        window_ = Engine::Object::Instantiate(LoginWindow::kTemplateLocation).GetComponent<LoginWindow>();
    }
    void TearDown() override {
        pipeline_.ClearFeatures();
        app_.reset();
        platform_.reset();
    }

    // Fills the fields, lets the fade end, then draws and reads the picture; saved as name.
    std::vector<Color32> Shot(std::string_view account, std::string_view password, const std::string& name) {
        window_->Parts().accountInput->SetText(account);
        window_->Parts().passwordInput->SetText(password);
        for (int i = 0; i < 30; ++i)
            app_->RunFrame();
        platform_->Device().RenderFrame(pipeline_);
        std::vector<Color32> pixels;
        platform_->Device().ReadPixels(nullptr, kWidth, kHeight, pixels);
        platform_->Device().SaveScreenshot(Lumivane::Testing::ArtifactPath(name), nullptr, kWidth, kHeight);
        return pixels;
    }
    static std::vector<Color32> Cut(const std::vector<Color32>& pixels, const Region& region) {
        std::vector<Color32> cut;
        for (int y = region.y; y < region.y + region.height; ++y)
            for (int x = region.x; x < region.x + region.width; ++x)
                cut.push_back(pixels[static_cast<std::size_t>(y) * kWidth + x]);
        return cut;
    }
    static bool Flat(const std::vector<Color32>& pixels) {
        for (const Color32& c : pixels)
            if (c.r != pixels.front().r || c.g != pixels.front().g || c.b != pixels.front().b)
                return false;
        return true;
    }

    Engine::NullPlatform null_platform_;
    Engine::RenderPipeline pipeline_;
    std::unique_ptr<Engine::SdlPlatform> platform_;
    std::unique_ptr<Engine::Application> app_;
    LoginWindow* window_ = nullptr;
};

// The password field draws its mask, and what it draws depends only on the password's length: two
// different passwords of four characters give the same pixels, while the account field shows
// its own text.
TEST_F(LoginWindowGlTest, ThePasswordIsNeverDrawn) {
    if (!platform_)
        return;
    ASSERT_NE(window_, nullptr);
    const std::vector<Color32> first = Shot("WWWW", "iiii", "login_window_first.png");
    const std::vector<Color32> second = Shot("iiii", "WWWW", "login_window_second.png");
    EXPECT_FALSE(Flat(Cut(first, kPasswordRegion)));
    EXPECT_TRUE(Cut(first, kPasswordRegion) == Cut(second, kPasswordRegion));
    EXPECT_FALSE(Cut(first, kAccountRegion) == Cut(second, kAccountRegion));
}

}  // namespace
}  // namespace Lumivane::Prefabs

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/gl/GlDevice.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRenderFeature.h"
#include "prefabs/LoginWindow.h"
#include "prefabs/LoginWindowTemplate.h"
#include "support/GlScene.h"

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
        if (!gl_.Start(kWidth, kHeight))
            return;
        Engine::UIRenderFeature::AddTo(gl_.Pipeline());
        LoginWindowTemplate::Register();
        Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>().SetBackgroundColor(
            {0.1f, 0.1f, 0.2f, 1});
        window_ = Engine::Object::Instantiate(LoginWindow::kTemplateLocation).GetComponent<LoginWindow>();
    }
    void TearDown() override { gl_.Stop(); }

    // Fills the fields, lets the fade end, then draws and reads the picture; saved as name.
    std::vector<Color32> Shot(std::string_view account, std::string_view password, const std::string& name) {
        window_->Parts().accountInput->SetText(account);
        window_->Parts().passwordInput->SetText(password);
        std::vector<Color32> pixels = gl_.Shot(30);
        gl_.Save(name);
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

    Lumivane::Testing::GlScene gl_;
    LoginWindow* window_ = nullptr;
};

// The password field draws its mask, and what it draws depends only on the password's length: two
// different passwords of four characters give the same pixels, while the account field shows
// its own text.
TEST_F(LoginWindowGlTest, ThePasswordIsNeverDrawn) {
    if (window_ == nullptr && IsSkipped())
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

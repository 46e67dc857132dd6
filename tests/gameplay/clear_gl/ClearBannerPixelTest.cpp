#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullPlatform.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gl/GlDevice.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderFeature.h"
#include "gameplay/clear/GameplayClearAnimation.h"
#include "gameplay/clear/GameplayClearBannerView.h"
#include "gameplay/clear/GameplayClearGlitchGraphic.h"
#include "support/ArtifactPath.h"
#include "support/GlScene.h"

namespace Lumivane::Gameplay::Clear {
namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr float kFrame = 1.0f / 60.0f;

// The registered banner on an overlay canvas, drawn into a 960 x 540 headless window: the
// 1920 x 1080 layout shows at half size, centred at (480, 270).
class ClearBannerPixelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gl_.Start(kWidth, kHeight))
            return;
        Engine::UIRenderFeature::AddTo(gl_.Pipeline());
        Engine::GameObject& camera_object = Engine::GameObject::Create("Camera");
        camera_object.AddComponent<Engine::Camera>().SetBackgroundColor({0, 0, 0, 1});
        Engine::GameObject& canvas_object = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas_object.AddComponent<Engine::Canvas>();
        canvas_object.AddComponent<Engine::CanvasScaler>();
        GameplayClearBannerView::Register();
        Engine::GameObject& banner =
            Engine::Object::Instantiate(GameplayClearBannerView::kLocation, &canvas_object.GetTransform());
        animation_ = banner.GetComponent<GameplayClearAnimation>();
        glitch_ = banner.GetComponent<GameplayClearGlitchGraphic>();
        // The first frame starts the driver, which renders two late frames of the full-combo banner.
        gl_.App().RunFrame();
    }

    // Plays the kind and advances frame by frame to timeline time t, then draws the screen.
    void ShowAt(GameplayClearKind kind, float t) {
        animation_->Play(kind);
        const float elapsed = animation_->FullComboStyle().startDelay + t;
        for (float at = 0.0f; at + kFrame <= elapsed; at += kFrame)
            animation_->Advance(kFrame);
        pixels_ = gl_.Shot(1);
    }

    void Save(const char* name) { gl_.Save(name); }

    Engine::Color32 At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kWidth + x]; }

    // Pixels in the screen box (bottom-left origin) brighter than the black background.
    int Lit(int x0, int y0, int x1, int y1, int threshold = 60) const {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Engine::Color32 p = At(x, y);
                lit += p.r > threshold || p.g > threshold || p.b > threshold ? 1 : 0;
            }
        return lit;
    }

    Lumivane::Testing::GlScene gl_;
    GameplayClearAnimation* animation_ = nullptr;
    GameplayClearGlitchGraphic* glitch_ = nullptr;
    std::vector<Engine::Color32> pixels_;
};

// Once the words have settled, "FULL" lights the screen left of the centre and "COMBO" right of
// it, on the banner's line only: above and below the band, and at the screen's far ends, the
// background stays black. The source was drawn once for the settled frame, not once per frame.
TEST_F(ClearBannerPixelTest, SettledWordsLightTheBannerLineOnly) {
    if (glitch_->Layout().first.width <= 0.0f)
        GTEST_SKIP() << "No font could be loaded.";
    ShowAt(GameplayClearKind::FullCombo, 3.2f);
    Save("clear_banner_words.png");
    ASSERT_TRUE(glitch_->Enabled());
    // The settled words: first centred at canvas x -284 (screen 338), second at +186 (screen 562),
    // scaled by 0.88 around the centre.
    EXPECT_GT(Lit(480 - 200, 270 - 30, 480 - 40, 270 + 30), 400) << "first word";
    EXPECT_GT(Lit(480 + 20, 270 - 30, 480 + 200, 270 + 30), 400) << "second word";
    EXPECT_EQ(Lit(0, 270 + 60, kWidth, kHeight), 0) << "above the band";
    EXPECT_EQ(Lit(0, 0, kWidth, 270 - 60), 0) << "below the band";
    EXPECT_EQ(Lit(0, 0, 60, kHeight), 0) << "left end";
    EXPECT_EQ(Lit(kWidth - 60, 0, kWidth, kHeight), 0) << "right end";

    // Nothing moves between 2.9 and 4.0, so more frames draw no new source.
    const auto draws = glitch_->SourceDrawCount();
    for (int i = 0; i < 30; ++i)
        animation_->Advance(kFrame);
    EXPECT_EQ(glitch_->SourceDrawCount(), draws);
}

// While the rays pulse, light streams away from the words in the banner's colour: gold for a
// full combo, blue for all precise.
TEST_F(ClearBannerPixelTest, RaysTakeTheColourOfTheKind) {
    if (glitch_->Layout().first.width <= 0.0f)
        GTEST_SKIP() << "No font could be loaded.";
    struct Case {
        GameplayClearKind kind;
        bool blue;
        const char* shot;
    } cases[] = {{GameplayClearKind::FullCombo, false, "clear_banner_rays_full_combo.png"},
                 {GameplayClearKind::AllPrecise, true, "clear_banner_rays_all_precise.png"}};
    for (const Case& c : cases) {
        ShowAt(c.kind, 1.55f);
        Save(c.shot);
        int warm = 0;
        int cool = 0;
        for (int y = 270 - 52; y < 270 + 52; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Engine::Color32 p = At(x, y);
                if (p.r < 250 || p.b < 250) {
                    warm += p.r > p.b + 30 ? 1 : 0;
                    cool += p.b > p.r + 30 ? 1 : 0;
                }
            }
        if (c.blue)
            EXPECT_GT(cool, warm + 200) << c.shot;
        else
            EXPECT_GT(warm, cool + 200) << c.shot;
    }
}

// At the end the banner collapses to a line and glows: the glow textures hold light, and the
// screen is lit above the collapsed line where the source alone would leave it black.
TEST_F(ClearBannerPixelTest, CollapsedBannerGlows) {
    if (glitch_->Layout().first.width <= 0.0f)
        GTEST_SKIP() << "No font could be loaded.";
    ShowAt(GameplayClearKind::FullCombo, 4.88f);
    Save("clear_banner_glow.png");
    ASSERT_TRUE(glitch_->GlowShown());
    const std::vector<Engine::Color32> glow = gl_.Read(*glitch_->GlowTexture(3));
    int glow_lit = 0;
    for (const Engine::Color32& p : glow)
        glow_lit += p.r > 10 || p.g > 10 || p.b > 10 ? 1 : 0;
    EXPECT_GT(glow_lit, 0);
    EXPECT_GT(Lit(300, 270 + 4, 660, 270 + 24, 20), 200);
    EXPECT_EQ(Lit(0, kHeight - 40, kWidth, kHeight, 20), 0) << "the glow fades before the top";
}

}  // namespace
}  // namespace Lumivane::Gameplay::Clear

#include <gtest/gtest.h>

#include <memory>
#include <string>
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
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderFeature.h"
#include "engine/video/VideoPlayer.h"
#include "support/ArtifactPath.h"
#include "support/GlScene.h"
#include "utilities/components/StreamingAssetsVideo.h"
#include "utilities/ui/RoundedRectGraphic.h"

namespace Lumivane::Utilities {
namespace {

using Engine::Color32;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// An unscaled overlay canvas over a dark camera in a 320 x 180 headless window: one canvas unit
// is one pixel, the canvas centre is the screen centre.
class UiUtilitiesGlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gl_.Start(kWidth, kHeight))
            return;
        Engine::UIRenderFeature::AddTo(gl_.Pipeline());
        Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);
        Engine::Camera& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
        camera.SetBackgroundColor({0.05f, 0.05f, 0.1f, 1});
        Engine::GameObject& canvas_object = Engine::GameObject::Create<Engine::RectTransform>("Canvas");
        canvas_object.AddComponent<Engine::Canvas>();
        canvas_ = &static_cast<Engine::RectTransform&>(canvas_object.GetTransform());
    }
    void TearDown() override {
        gl_.Stop();
        Engine::Resources::SetRoot("content");
    }

    // An object under the canvas, centred, inactive until its fields are set.
    Engine::GameObject& AddChild(const char* name, Engine::Vector2 size) {
        Engine::GameObject& object = Engine::GameObject::Create<Engine::RectTransform>(name, canvas_);
        static_cast<Engine::RectTransform&>(object.GetTransform()).SetSizeDelta(size);
        object.SetActive(false);
        return object;
    }

    // Runs frames, then draws and reads the picture (bottom row first); saved as name.
    std::vector<Color32> Shot(int frames, const std::string& name) {
        std::vector<Color32> pixels = gl_.Shot(frames);
        gl_.Save(name);
        return pixels;
    }
    static Color32 At(const std::vector<Color32>& pixels, int x, int y) {
        return pixels[static_cast<std::size_t>(y) * kWidth + x];
    }

    Lumivane::Testing::GlScene gl_;
    Engine::RectTransform* canvas_ = nullptr;
};

// A 200 x 100 panel with radius 30 and a 6-pixel red border over blue: blue inside, red in the
// band along its edges, and the background both outside and in the cut-away corners.
TEST_F(UiUtilitiesGlTest, RoundedPanelFillsBorderAndCorners) {
    Engine::GameObject& object = AddChild("Panel", {200, 100});
    UI::RoundedRectGraphic& panel = object.AddComponent<UI::RoundedRectGraphic>();
    panel.SetColor({0, 0, 1, 1});
    panel.SetStyle(30, 6, {1, 0, 0, 1});
    object.SetActive(true);
    const std::vector<Color32> pixels = Shot(1, "rounded_panel.png");

    // The panel covers x 60..260 and y 40..140 of the screen.
    struct Probe {
        const char* what;
        int x, y;
        Color32 expected;
    };
    const Color32 blue{0, 0, 255, 255}, red{255, 0, 0, 255};
    const Color32 background = At(pixels, 5, 5);
    const Probe probes[] = {
        {"centre", 160, 90, blue},
        {"fill inside the left border", 75, 90, blue},
        {"left border", 63, 90, red},
        {"top border", 160, 137, red},
        {"right border", 256, 90, red},
        {"outside left", 55, 90, background},
        {"top-left corner", 62, 138, background},
        {"bottom-right corner", 258, 42, background},
        {"border on the corner's arc", 71, 129, red},
    };
    for (const Probe& probe : probes) {
        const Color32 actual = At(pixels, probe.x, probe.y);
        EXPECT_NEAR(actual.r, probe.expected.r, 8) << probe.what;
        EXPECT_NEAR(actual.g, probe.expected.g, 8) << probe.what;
        EXPECT_NEAR(actual.b, probe.expected.b, 8) << probe.what;
    }
}

// The menu's background video from the streaming assets plays headless: it fills the screen with
// a picture that is not flat, and two pictures 30 frames apart differ.
TEST_F(UiUtilitiesGlTest, StreamedVideoPlays) {
    Engine::GameObject& object = AddChild("Background Video", {kWidth, kHeight});
    Engine::Image& image = object.AddComponent<Engine::Image>();
    Engine::VideoPlayer& player = object.AddComponent<Engine::VideoPlayer>();
    player.SetTargetImage(&image);
    player.SetLooping(true);
    std::vector<std::string> errors;
    player.ErrorReceived.Add(
        [&](Engine::VideoPlayer&, const std::string& message) { errors.push_back(message); });
    object.AddComponent<StreamingAssetsVideo>().SetRelativePath("menu-background.mp4");
    object.SetActive(true);

    const std::vector<Color32> first = Shot(30, "video_frame_30.png");
    const std::vector<Color32> second = Shot(30, "video_frame_60.png");
    ASSERT_TRUE(errors.empty()) << errors.front();
    // The first picture shows on the first frame at clock 0, so 60 frames in the clock reads 59/60 s.
    EXPECT_EQ(player.Frame(), 29);
    int bright = 0, dark = 0, changed = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        const int level = first[i].r + first[i].g + first[i].b;
        bright += level > 300 ? 1 : 0;
        dark += level < 120 ? 1 : 0;
        changed += std::abs(first[i].r - second[i].r) + std::abs(first[i].g - second[i].g) > 24 ? 1 : 0;
    }
    EXPECT_GT(bright, kWidth * kHeight / 50);
    EXPECT_GT(dark, kWidth * kHeight / 10);
    EXPECT_GT(changed, kWidth * kHeight / 20);
}

// A missing video raises the error event with a message naming the file; the frames go on.
TEST_F(UiUtilitiesGlTest, MissingVideoRaisesTheErrorEvent) {
    Engine::GameObject& object = AddChild("Background Video", {kWidth, kHeight});
    Engine::VideoPlayer& player = object.AddComponent<Engine::VideoPlayer>();
    std::vector<std::string> errors;
    player.ErrorReceived.Add(
        [&](Engine::VideoPlayer&, const std::string& message) { errors.push_back(message); });
    object.AddComponent<StreamingAssetsVideo>().SetRelativePath("no-such-video.mp4");
    object.SetActive(true);
    Shot(5, "video_missing.png");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("StreamingAssets/no-such-video.mp4: No such file or directory"),
              std::string::npos)
        << errors[0];
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
}  // namespace Lumivane::Utilities

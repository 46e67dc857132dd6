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
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRenderFeature.h"
#include "support/ArtifactPath.h"
#include "support/GlScene.h"

namespace Engine {
namespace {

// Draws a scaled overlay canvas into a 640 × 360 headless window: the 1920 × 1080 layout shows
// at a third of its size.
class UiScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!gl_.Start(640, 360))
            return;
        UIRenderFeature::AddTo(gl_.Pipeline());
        GameObject& camera_object = GameObject::Create("Camera");
        Camera& camera = camera_object.AddComponent<Camera>();
        camera.SetBackgroundColor({0.05f, 0.05f, 0.1f, 1});
        GameObject& canvas_object = GameObject::Create<RectTransform>("Canvas");
        canvas_object.AddComponent<Canvas>();
        canvas_object.AddComponent<CanvasScaler>();
        canvas_ = &static_cast<RectTransform&>(canvas_object.GetTransform());
    }

    // A label in a box of the 1920 × 1080 layout, centred at (x, y) from the canvas centre.
    Label& AddLabel(const char* text, float x, float y, Color color) {
        GameObject& object = GameObject::Create<RectTransform>(text, canvas_);
        auto& rect = static_cast<RectTransform&>(object.GetTransform());
        rect.SetSizeDelta({900, 200});
        rect.SetAnchoredPosition({x, y});
        Label& label = object.AddComponent<Label>();
        label.SetFontSize(140);
        label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
        label.SetColor(color);
        label.SetText(text);
        return label;
    }

    // Pixels in the screen box that differ clearly from the background.
    int LitPixels(const std::vector<Color32>& pixels, int x0, int y0, int x1, int y1) {
        int lit = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixels[static_cast<std::size_t>(y) * 640 + x].r > 128 ||
                    pixels[static_cast<std::size_t>(y) * 640 + x].g > 128)
                    ++lit;
        return lit;
    }

    Lumivane::Testing::GlScene gl_;
    RectTransform* canvas_ = nullptr;
};

// An English, a Mandarin and a Japanese label each light pixels inside their own box and leave
// the gaps between them dark; a panel behind them shows through where no glyph is; a soft mask
// fades a label's edge; an outlined label shows its outline colour. The picture is written to
// ui_labels.png among the suite's artifacts.
TEST_F(UiScreenshotTest, LabelsInThreeScriptsRender) {
    GameObject& panel_object = GameObject::Create<RectTransform>("Panel", canvas_);
    auto& panel = static_cast<RectTransform&>(panel_object.GetTransform());
    panel.SetSizeDelta({1800, 120});
    panel.SetAnchoredPosition({0, -420});
    panel_object.AddComponent<Image>().SetColor({0, 0, 0.8f, 1});

    AddLabel("English", -480, 250, {1, 1, 1, 1});
    AddLabel("中文", 480, 250, {1, 0.85f, 0.2f, 1});
    AddLabel("日本語", 0, -150, {0.3f, 1, 0.5f, 1});

    GameObject& viewport_object = GameObject::Create<RectTransform>("Viewport", canvas_);
    auto& viewport = static_cast<RectTransform&>(viewport_object.GetTransform());
    viewport.SetSizeDelta({600, 120});
    viewport.SetAnchoredPosition({0, -420});
    viewport_object.AddComponent<RectMask>().SetSoftness({60, 0});
    GameObject& scrolling = GameObject::Create<RectTransform>("Marquee", &viewport);
    auto& scrolling_rect = static_cast<RectTransform&>(scrolling.GetTransform());
    scrolling_rect.SetSizeDelta({1400, 120});
    Label& marquee = scrolling.AddComponent<Label>();
    marquee.SetFontSize(90);
    marquee.SetWrapping(false);
    marquee.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    marquee.SetText("A long song title that runs past its box");

    // A text effect: outline and underlay from a material derived from the font's own.
    Label& effect = AddLabel("Outline", 480, -150, {1, 1, 1, 1});
    Material& outlined = Material::CreateCopy(*effect.SharedMaterial(), "Outlined");
    outlined.EnableKeyword("OUTLINE_ON");
    outlined.SetColor("_OutlineColor", {1, 0, 0, 1});
    outlined.SetFloat("_OutlineWidth", 0.4f);
    outlined.EnableKeyword("UNDERLAY_ON");
    outlined.SetColor("_UnderlayColor", {0, 0, 0, 1});
    outlined.SetFloat("_UnderlayOffsetX", 0.8f);
    outlined.SetFloat("_UnderlayOffsetY", -0.8f);
    effect.SetSharedMaterial(&outlined);

    const std::vector<Color32> pixels = gl_.Shot(1);
    gl_.Save("ui_labels.png");

    // Screen boxes (bottom-left origin) of the three labels: layout / 3 around (320, 180).
    struct Box {
        const char* what;
        int x0, y0, x1, y1;
    } boxes[] = {
        {"English", 320 - 160 - 150, 180 + 83 - 33, 320 - 160 + 150, 180 + 83 + 33},
        {"Mandarin", 320 + 160 - 150, 180 + 83 - 33, 320 + 160 + 150, 180 + 83 + 33},
        {"Japanese", 320 - 150, 180 - 50 - 33, 320 + 150, 180 - 50 + 33},
    };
    for (const Box& box : boxes)
        EXPECT_GT(LitPixels(pixels, box.x0, box.y0, box.x1, box.y1), 150) << box.what;
    // The band between the two rows is background.
    EXPECT_EQ(LitPixels(pixels, 0, 180 + 20, 640, 180 + 30), 0);
    // Outside the mask the marquee's text is cut: the panel's blue shows at its ends.
    const Color32 panel_end = pixels[static_cast<std::size_t>(180 - 140) * 640 + 40];
    EXPECT_GT(panel_end.b, 150);
    EXPECT_LT(panel_end.r, 40);
    // The outlined label has red edge pixels around white faces.
    int red = 0;
    for (int y = 180 - 50 - 33; y < 180 - 50 + 33; ++y)
        for (int x = 320 + 160 - 150; x < 320 + 160 + 150; ++x) {
            const Color32 p = pixels[static_cast<std::size_t>(y) * 640 + x];
            red += p.r > 180 && p.g < 80 && p.b < 80 ? 1 : 0;
        }
    EXPECT_GT(red, 50);
    EXPECT_TRUE(std::filesystem::exists(Lumivane::Testing::ArtifactPath("ui_labels.png")));
}

}  // namespace
}  // namespace Engine

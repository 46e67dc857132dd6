#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTestSupport.h"
#include "utilities/components/TextUnderlayDriver.h"

namespace Lumivane::Utilities {
namespace {

class TextUnderlayDriverTest : public Engine::Testing::UiTest {};

// The driver gives its label a material of its own and keeps its underlay as set each frame;
// a label sharing the font keeps the font's material untouched. Destroying the driver puts the
// font's material back.
TEST_F(TextUnderlayDriverTest, DrivesItsOwnMaterialOnly) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::Label& plain = MakeRect("Plain", canvas.GetTransform(), {0, 0}, {200, 50})
                               .GetGameObject()
                               .AddComponent<Engine::Label>();
    Engine::GameObject& object =
        MakeRect("Shadowed", canvas.GetTransform(), {0, 0}, {200, 50}).GetGameObject();
    Engine::Label& shadowed = object.AddComponent<Engine::Label>();
    Engine::Material* font_material = plain.SharedMaterial();
    ASSERT_NE(font_material, nullptr);
    TextUnderlayDriver& driver = object.AddComponent<TextUnderlayDriver>();
    Engine::Material* own = shadowed.SharedMaterial();
    ASSERT_NE(own, font_material);

    driver.SetIsEnableUnderlay(true);
    driver.SetUnderlayOffsetX(0.5f);
    driver.SetUnderlayOffsetY(-0.75f);
    driver.SetUnderlaySoftness(0.25f);
    Frames(1);
    EXPECT_TRUE(own->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_EQ(own->GetFloat("_UnderlayOffsetX"), 0.5f);
    EXPECT_EQ(own->GetFloat("_UnderlayOffsetY"), -0.75f);
    EXPECT_EQ(own->GetFloat("_UnderlaySoftness"), 0.25f);
    EXPECT_FALSE(font_material->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_EQ(plain.SharedMaterial(), font_material);

    driver.SetIsEnableUnderlay(false);
    Frames(1);
    EXPECT_FALSE(own->IsKeywordEnabled("UNDERLAY_ON"));

    Engine::Object::DestroyImmediate(driver);
    EXPECT_EQ(shadowed.SharedMaterial(), font_material);
}

}  // namespace
}  // namespace Lumivane::Utilities

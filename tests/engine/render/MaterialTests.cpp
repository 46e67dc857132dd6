#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace Engine {
namespace {

class MaterialTest : public Testing::RenderTest {
  protected:
    static ShaderPass Pass(const char* tag, std::vector<std::string> keywords) {
        ShaderPass pass;
        pass.tag = tag;
        pass.keywords = std::move(keywords);
        return pass;
    }
};

// Each pass compiles its variant from the keywords it knows: the mask has bit k for the pass's
// keyword k, and keywords a pass does not know leave its variant alone.
TEST_F(MaterialTest, KeywordsPickEachPassVariant) {
    Shader& shader = Shader::Create(
        "Tests/Keywords",
        {Pass("NoteAlpha", {"LUMIVANE_A", "LUMIVANE_B"}), Pass("NoteScreen", {"LUMIVANE_B"})}, 3000);
    Material& material = Material::Create(&shader);
    EXPECT_EQ(material.VariantMask(0), 0u);
    material.EnableKeyword("LUMIVANE_B");
    material.EnableKeyword("LUMIVANE_B");
    EXPECT_EQ(material.VariantMask(0), 2u);
    EXPECT_EQ(material.VariantMask(1), 1u);
    material.EnableKeyword("LUMIVANE_A");
    material.EnableKeyword("UNKNOWN");
    EXPECT_EQ(material.VariantMask(0), 3u);
    EXPECT_EQ(material.VariantMask(1), 1u);
    material.DisableKeyword("LUMIVANE_B");
    EXPECT_FALSE(material.IsKeywordEnabled("LUMIVANE_B"));
    EXPECT_EQ(material.VariantMask(0), 1u);
    EXPECT_EQ(material.VariantMask(1), 0u);
    Object::DestroyImmediate(material);
    Object::DestroyImmediate(shader);
}

// A copy takes the values, keywords, pass switches, queue and stencil of its source and then
// changes independently of it, as batch materials made from a scene material do.
TEST_F(MaterialTest, CopiesAreIndependent) {
    Shader& shader = Shader::Create("Tests/Copy", {Pass("LongNoteSide", {"K"}), Pass("LongNoteLine", {})},
                                    3000, {{"_LineWidth", {1.5f, 0.0f, 0.0f, 0.0f}}});
    Material& source = Material::Create(&shader, "Long Note");
    source.SetFloat("_FadeRange", 2.0f);
    source.EnableKeyword("K");
    source.SetShaderPassEnabled("LongNoteLine", false);
    source.SetRenderQueue(3090);
    StencilState stencil;
    stencil.enabled = true;
    stencil.reference = 2;
    source.SetStencil(stencil);

    Material& copy = Material::CreateCopy(source, "Long Note (LongNote Sides)");
    EXPECT_EQ(copy.Name(), "Long Note (LongNote Sides)");
    EXPECT_EQ(copy.GetFloat("_FadeRange"), 2.0f);
    EXPECT_TRUE(copy.IsKeywordEnabled("K"));
    EXPECT_FALSE(copy.GetShaderPassEnabled("LongNoteLine"));
    EXPECT_TRUE(copy.GetShaderPassEnabled("LongNoteSide"));
    EXPECT_EQ(copy.RenderQueue(), 3090);
    ASSERT_TRUE(copy.Stencil().has_value());
    EXPECT_EQ(copy.Stencil()->reference, 2);

    copy.SetShaderPassEnabled("LongNoteLine", true);
    copy.SetShaderPassEnabled("LongNoteSide", false);
    copy.SetFloat("_FadeRange", 3.0f);
    EXPECT_FALSE(source.GetShaderPassEnabled("LongNoteLine"));
    EXPECT_TRUE(source.GetShaderPassEnabled("LongNoteSide"));
    EXPECT_EQ(source.GetFloat("_FadeRange"), 2.0f);
    // Unset values read as the shader's default.
    EXPECT_EQ(copy.GetFloat("_LineWidth"), 1.5f);
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(source);
    Object::DestroyImmediate(shader);
}

// The queue comes from the shader until the material sets one; a texture that is destroyed
// reads as unset instead of dangling.
TEST_F(MaterialTest, QueueFallsBackAndTexturesAreWeak) {
    Shader* shader = Shader::Find("Unlit/Transparent");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(Shader::Find("Unlit/Transparent"), shader);
    Material& material = Material::Create(shader);
    EXPECT_EQ(material.RenderQueue(), Shader::kTransparentQueue);
    material.SetRenderQueue(3100);
    EXPECT_EQ(material.RenderQueue(), 3100);
    EXPECT_EQ(material.GetMainColor(), Color::White());

    Texture2D& texture = Texture2D::Create("Atlas", 4, 4);
    material.SetMainTexture(&texture);
    EXPECT_EQ(material.MainTexture(), &texture);
    Object::DestroyImmediate(texture);
    EXPECT_EQ(material.MainTexture(), nullptr);
    EXPECT_THROW(Material::Create(nullptr), ArgumentNullException);
    Object::DestroyImmediate(material);
}

}  // namespace
}  // namespace Engine

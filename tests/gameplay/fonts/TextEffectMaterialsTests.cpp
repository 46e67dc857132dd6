#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Material.h"
#include "engine/text/Font.h"
#include "engine/ui/FontMaterials.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIShaders.h"
#include "engine/ui/UiTestSupport.h"
#include "gameplay/fonts/TextEffectMaterials.h"

namespace Lumivane::Fonts {
namespace {

const TextEffect kRedGlow = TextEffect::Glow({1, 0, 0, 1}, 1.0f, 0.25f, 0.7f, 0.02f);

class TextEffectMaterialsTest : public Engine::Testing::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        TextEffectMaterials::ResetStatics();
        canvas_ = &MakeCanvas("Canvas");
    }

    // A font that lives until the end of the program, as the program's fonts do.
    static Engine::Font& MakeFont(const std::string& name, bool with_glow) {
        static std::vector<std::unique_ptr<Engine::Font>> fonts;
        fonts.push_back(Engine::Font::Load(name, "sans"));
        Engine::Font& font = *fonts.back();
        if (!with_glow) {
            // A font asset whose shader has no glow.
            Engine::FontMaterials::SetMaterialFor(
                font, Engine::Material::Create(&Engine::UIShaders::Default(), name + " Material"));
        }
        return font;
    }

    Engine::Label& MakeLabel(Engine::Font& font) {
        Engine::RectTransform& rect = MakeRect("Label", canvas_->GetTransform(), {0, 0}, {200, 50});
        Engine::Label& label = rect.GetGameObject().AddComponent<Engine::Label>();
        label.SetFont(&font);
        label.SetText("Veritas");
        return label;
    }

    Engine::Canvas* canvas_ = nullptr;
};

// An effect gets a derived material with its keywords and values; none puts the font's own back.
TEST_F(TextEffectMaterialsTest, DerivesAndRestoresTheFontMaterial) {
    Engine::Font& font = MakeFont("Derive", true);
    Engine::Label& label = MakeLabel(font);
    Engine::Material& own = Engine::FontMaterials::MaterialFor(font);

    TextEffect outlined;
    outlined.outlineColor = {0, 0, 1, 1};
    outlined.outlineWidth = 0.2f;
    outlined.underlayColor = {0, 0, 0, 0.5f};
    outlined.underlayOffset = {0.5f, -0.25f};
    TextEffectMaterials::Apply(&label, outlined);
    Engine::Material* derived = label.SharedMaterial();
    ASSERT_NE(derived, &own);
    EXPECT_EQ(derived->Name(), own.Name() + " (Effect)");
    EXPECT_FALSE(derived->IsKeywordEnabled("GLOW_ON"));
    EXPECT_TRUE(derived->IsKeywordEnabled("OUTLINE_ON"));
    EXPECT_TRUE(derived->IsKeywordEnabled("UNDERLAY_ON"));
    EXPECT_FLOAT_EQ(derived->GetFloat("_OutlineWidth"), 0.2f);
    EXPECT_FLOAT_EQ(derived->GetFloat("_UnderlayOffsetX"), 0.5f);
    EXPECT_FLOAT_EQ(derived->GetFloat("_UnderlayOffsetY"), -0.25f);
    EXPECT_EQ(derived->MainTexture(), own.MainTexture());

    TextEffectMaterials::Apply(&label, kRedGlow);
    EXPECT_TRUE(label.SharedMaterial()->IsKeywordEnabled("GLOW_ON"));
    EXPECT_EQ(label.SharedMaterial()->GetColor("_GlowColor"), Engine::Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(label.SharedMaterial()->GetFloat("_GlowOffset"), 0.02f);

    TextEffectMaterials::Apply(&label, TextEffect::None());
    EXPECT_EQ(label.SharedMaterial(), &own);

    TextEffectMaterials::Apply(nullptr, kRedGlow);  // no label: nothing
    label.SetFont(nullptr);
    TextEffectMaterials::Apply(&label, kRedGlow);  // no font: nothing
    EXPECT_EQ(TextEffectMaterials::CacheSizeForTesting(), 2u);
}

// Equal effects on one font share a material; one changed float makes another.
TEST_F(TextEffectMaterialsTest, EqualEffectsShareOneMaterial) {
    Engine::Font& font = MakeFont("Share", true);
    Engine::Label& first = MakeLabel(font);
    Engine::Label& second = MakeLabel(font);
    Engine::Label& third = MakeLabel(font);
    TextEffect changed = kRedGlow;
    changed.glowPower = 0.5f;

    TextEffectMaterials::Apply(&first, kRedGlow);
    TextEffectMaterials::Apply(&second, kRedGlow);
    TextEffectMaterials::Apply(&third, changed);

    EXPECT_EQ(first.SharedMaterial(), second.SharedMaterial());
    EXPECT_NE(first.SharedMaterial(), third.SharedMaterial());
    EXPECT_EQ(TextEffectMaterials::CacheSizeForTesting(), 2u);
}

// A font without glow borrows the shader of its first glowing fallback; a later font without glow
// and without fallbacks gets the same shader with no search and no warning.
TEST_F(TextEffectMaterialsTest, GlowShaderComesFromAFallback) {
    Engine::Font& plain = MakeFont("Plain", false);
    Engine::Font& glowing = MakeFont("Glowing", true);
    plain.FallbackFonts().push_back(&glowing);
    Engine::Font& alone = MakeFont("Alone", false);
    Engine::Log::ScopedCapture log;

    Engine::Label& label = MakeLabel(plain);
    TextEffectMaterials::Apply(&label, kRedGlow);
    EXPECT_EQ(label.SharedMaterial()->GetShader(), &Engine::UIShaders::DistanceField());
    EXPECT_EQ(label.SharedMaterial()->MainTexture(), &Engine::FontMaterials::TextureFor(plain));

    Engine::Label& other = MakeLabel(alone);
    TextEffectMaterials::Apply(&other, kRedGlow);
    EXPECT_EQ(other.SharedMaterial()->GetShader(), &Engine::UIShaders::DistanceField());
    EXPECT_TRUE(log.Entries().empty());
}

// Fallbacks that lead back to the font end the search; with no glow anywhere the material keeps
// the font's shader and every new material warns again.
TEST_F(TextEffectMaterialsTest, CyclicFallbacksWithoutGlowEndWithAWarning) {
    Engine::Font& a = MakeFont("Cycle A", false);
    Engine::Font& b = MakeFont("Cycle B", false);
    a.FallbackFonts().push_back(&b);
    b.FallbackFonts().push_back(&a);
    b.FallbackFonts().push_back(&b);
    Engine::Log::ScopedCapture log;

    Engine::Label& label = MakeLabel(a);
    TextEffectMaterials::Apply(&label, kRedGlow);
    EXPECT_EQ(label.SharedMaterial()->GetShader(), &Engine::UIShaders::Default());
    TextEffect other = kRedGlow;
    other.glowOuter = 0.5f;
    TextEffectMaterials::Apply(&label, other);

    int warnings = 0;
    for (const Engine::LogEntry& entry : log.Entries())
        warnings += entry.message ==
                    "[Lumivane Fonts] Neither Cycle A nor its fallbacks use a shader with glow; only outline "
                    "and underlay will show.";
    EXPECT_EQ(warnings, 2);
}

// A derived material destroyed elsewhere is made again on the next apply, and the stale entries
// go at that time, their materials with them when their font material is gone.
TEST_F(TextEffectMaterialsTest, StaleEntriesArePrunedWhenAMaterialIsMade) {
    Engine::Font& font = MakeFont("Prune", true);
    Engine::Font& other_font = MakeFont("Prune Other", true);
    Engine::Label& label = MakeLabel(font);
    Engine::Label& other = MakeLabel(other_font);
    TextEffectMaterials::Apply(&label, kRedGlow);
    TextEffectMaterials::Apply(&other, kRedGlow);
    Engine::WeakHandle<Engine::Material> other_derived = other.SharedMaterial();
    ASSERT_EQ(TextEffectMaterials::CacheSizeForTesting(), 2u);

    Engine::Object::DestroyImmediate(*label.SharedMaterial());
    // The other font's asset is replaced: its old material is gone.
    Engine::Object::DestroyImmediate(Engine::FontMaterials::MaterialFor(other_font));
    TextEffectMaterials::Apply(&label, kRedGlow);

    ASSERT_NE(label.SharedMaterial(), &Engine::FontMaterials::MaterialFor(font));
    EXPECT_TRUE(label.SharedMaterial()->IsKeywordEnabled("GLOW_ON"));
    EXPECT_EQ(TextEffectMaterials::CacheSizeForTesting(), 1u);
    Frames(1);
    EXPECT_FALSE(other_derived.IsAlive());
}

}  // namespace
}  // namespace Lumivane::Fonts

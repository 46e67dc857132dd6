#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "engine/text/Font.h"
#include "support/PackageAppTest.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/font_settings/I18NFontSettings.h"

namespace Lumivane::Utilities::I18N {
namespace {

class I18NFontSettingsTest : public Testing::PackageAppTest {
  protected:
    void TearDown() override {
        reference_.Release();
        PackageAppTest::TearDown();
    }

    // Loads the settings file through a reference, as the localisation does; null with the
    // failure's text kept when the load fails.
    const I18NFontSettings* Load(const std::string& json) {
        folder_.WriteText("Lumivane", "Fonts/font-settings.json", json);
        folder_.WriteManifest("Lumivane", {{"I18NFontSettings", "FontSettings", "Fonts/font-settings.json"}});
        reference_ = Assets::AssetReference<I18NFontSettings>("I18NFontSettings", Prepare("Lumivane"));
        try {
            Complete(reference_.LoadAsync());
        } catch (const Engine::InvalidOperationException& error) {
            failure_ = error.what();
            return nullptr;
        }
        return reference_.Asset();
    }

    Assets::AssetReference<I18NFontSettings> reference_;
    std::string failure_;
};

// Each language takes its font whatever the letter case, anything else English's; a tutorial font
// left out falls back to the language's ordinary font.
TEST_F(I18NFontSettingsTest, GivesEachLanguageItsFont) {
    const I18NFontSettings* settings = Load(R"({"englishFont": "sans", "mandarinFont": "sans:lang=zh-cn",
        "japaneseFont": "sans:lang=ja", "tutorialEnglishFont": "sans:bold"})");
    ASSERT_NE(settings, nullptr) << failure_;
    ASSERT_NE(settings->englishFont, nullptr);
    EXPECT_EQ(settings->FontFor("Mandarin"), settings->mandarinFont);
    EXPECT_EQ(settings->FontFor("japanese"), settings->japaneseFont);
    EXPECT_EQ(settings->FontFor("klingon"), settings->englishFont);
    EXPECT_NE(settings->mandarinFont, settings->englishFont);
    EXPECT_EQ(settings->TutorialFontFor("english"), settings->tutorialEnglishFont);
    EXPECT_NE(settings->tutorialEnglishFont, settings->englishFont);
    EXPECT_EQ(settings->TutorialFontFor("JAPANESE"), settings->japaneseFont);
    EXPECT_EQ(settings->tutorialMandarinFont, nullptr);
}

// A language font that is missing, empty or not text fails the load, naming the field.
TEST_F(I18NFontSettingsTest, RefusesSettingsWithoutALanguageFont) {
    EXPECT_EQ(Load(R"({"englishFont": "sans", "mandarinFont": "", "japaneseFont": "sans"})"), nullptr);
    EXPECT_EQ(failure_,
              "Failed to load asset, location: I18NFontSettings, error: The font settings "
              "\"I18NFontSettings\" need "
              "a font family in mandarinFont..");
}

// The bundled settings give every language and every tutorial a font of its own kind.
TEST_F(I18NFontSettingsTest, BundledSettingsLoadFromTheMainPackage) {
    Engine::Resources::SetRoot(LUMIVANE_CONTENT_ROOT);
    reference_ = Assets::AssetReference<I18NFontSettings>("I18NFontSettings", Prepare("Lumivane"));
    ASSERT_TRUE(Complete(reference_.LoadAsync()));
    const I18NFontSettings& settings = *reference_.Asset();
    for (Engine::Font* font :
         {settings.englishFont, settings.mandarinFont, settings.japaneseFont, settings.tutorialEnglishFont,
          settings.tutorialMandarinFont, settings.tutorialJapaneseFont})
        EXPECT_NE(font, nullptr);
}

}  // namespace
}  // namespace Lumivane::Utilities::I18N

#pragma once

// The font of each language, for ordinary texts and for the tutorial's texts: a data asset of
// the main package (location "I18NFontSettings"), a JSON object of fontconfig family names
// ("english_font", "mandarin_font", "japanese_font" and the optional "tutorial_…" three). Fonts
// are kept by the engine's font library for the whole run. Main thread only.

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/packages/AssetTraits.h"
#include "engine/text/Font.h"

namespace Lumivane::Utilities::I18N {

class I18NFontSettings {
  public:
    struct Families {
        std::string english, mandarin, japanese;
        std::string tutorial_english, tutorial_mandarin, tutorial_japanese;  // Empty: none.
    };

    // The families of the asset's JSON text; throws JsonReaderException naming the asset and key.
    static Families ReadFamilies(std::string_view text, std::string_view asset);
    // Loads every named family; a family that no face serves leaves that font null.
    static I18NFontSettings FromFamilies(const Families& families);

    // "mandarin" gives the Mandarin font, "japanese" the Japanese one (letter case ignored),
    // anything else the English one.
    Engine::Font* FontFor(std::string_view language) const;
    // The tutorial font of the same language when set, else FontFor.
    Engine::Font* TutorialFontFor(std::string_view language) const;

    Engine::Font* englishFont = nullptr;
    Engine::Font* mandarinFont = nullptr;
    Engine::Font* japaneseFont = nullptr;
    Engine::Font* tutorialEnglishFont = nullptr;
    Engine::Font* tutorialMandarinFont = nullptr;
    Engine::Font* tutorialJapaneseFont = nullptr;
};

}  // namespace Lumivane::Utilities::I18N

namespace Engine {

// The font settings as an asset of a package (kind "I18NFontSettings"): the families are read on
// the worker, the fonts loaded on the main thread.
template <>
struct AssetTraits<Lumivane::Utilities::I18N::I18NFontSettings> {
    static constexpr std::string_view kKind = "I18NFontSettings";
    static std::any Decode(const std::filesystem::path& file, std::string_view location);
    static std::shared_ptr<Lumivane::Utilities::I18N::I18NFontSettings> Finish(std::any& decoded,
                                                                               std::string_view location);
};

}  // namespace Engine

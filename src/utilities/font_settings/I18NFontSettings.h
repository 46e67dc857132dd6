#pragma once

// The font of each language, and of each language's tutorial texts: a data asset of the main
// package (kind "FontSettings", a JSON object of fontconfig family names under the field names
// below, such as "sans:lang=ja"). The fonts belong to the program's font library and live as long
// as the program; the settings only point at them. A tutorial font left out is not set, and
// TutorialFontFor then gives the language's ordinary font. Immutable once loaded; main thread only.

#include <any>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/packages/AssetTraits.h"

namespace Engine {
class Font;
}

namespace Lumivane::Utilities::I18N {

struct I18NFontSettings {
    // Never null once loaded.
    Engine::Font* englishFont = nullptr;
    Engine::Font* mandarinFont = nullptr;
    Engine::Font* japaneseFont = nullptr;
    // Null when not set.
    Engine::Font* tutorialEnglishFont = nullptr;
    Engine::Font* tutorialMandarinFont = nullptr;
    Engine::Font* tutorialJapaneseFont = nullptr;

    // "mandarin" and "japanese" (in any letter case) give their fonts, anything else English's.
    Engine::Font* FontFor(std::string_view language) const;
    // The language's tutorial font when it is set, else FontFor(language).
    Engine::Font* TutorialFontFor(std::string_view language) const;
};

}  // namespace Lumivane::Utilities::I18N

namespace Engine {

// The JSON is read and checked on a worker; the fonts are opened on the main thread, and a family
// that opens no face fails the load naming the field.
template <>
struct AssetTraits<Lumivane::Utilities::I18N::I18NFontSettings> {
    static constexpr std::string_view kKind = "FontSettings";
    static std::any Decode(const std::filesystem::path& file, std::string_view location);
    static std::shared_ptr<Lumivane::Utilities::I18N::I18NFontSettings> Finish(std::any& decoded,
                                                                               std::string_view location);
};

}  // namespace Engine

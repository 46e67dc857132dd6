/*
 * Loads the fonts in two steps and picks one by language name. Decode checks the JSON and passes
 * on an array of family names, and Finish opens a font for each name and stores the pointer in new
 * settings. Both steps walk the same field table, so slot i of the array belongs to entry i of the
 * table. The lookups then only read those pointers.
 */
#include "utilities/font_settings/I18NFontSettings.h"

#include <array>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Exceptions.h"
#include "engine/text/FontLibrary.h"

namespace Lumivane::Utilities::I18N {
namespace {

// Only the first argument is folded to lower case, so the second must already be lower case.
// "Mandarin" matches "mandarin"; bytes outside A to Z are compared as they are.
bool IsLanguage(std::string_view language, std::string_view lower_case) {
    if (language.size() != lower_case.size())
        return false;
    for (std::size_t i = 0; i < language.size(); ++i) {
        const char c = language[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower_case[i])
            return false;
    }
    return true;
}

// The family names as the file gives them, in field order; empty for a tutorial font not set.
using FamilyNames = std::array<std::string, 6>;

// The member pointer lets one loop in Finish write every font, and the name serves both as the
// JSON key and in error texts.
struct Field {
    const char* name;
    bool required;
    Engine::Font* I18NFontSettings::*font;
};

constexpr std::array<Field, 6> kFields = {{
    {"englishFont", true, &I18NFontSettings::englishFont},
    {"mandarinFont", true, &I18NFontSettings::mandarinFont},
    {"japaneseFont", true, &I18NFontSettings::japaneseFont},
    {"tutorialEnglishFont", false, &I18NFontSettings::tutorialEnglishFont},
    {"tutorialMandarinFont", false, &I18NFontSettings::tutorialMandarinFont},
    {"tutorialJapaneseFont", false, &I18NFontSettings::tutorialJapaneseFont},
}};

}  // namespace

Engine::Font* I18NFontSettings::FontFor(std::string_view language) const {
    if (IsLanguage(language, "mandarin"))
        return mandarinFont;
    if (IsLanguage(language, "japanese"))
        return japaneseFont;
    return englishFont;
}

// The fallback stays within the language: "japanese" without a tutorial font gives japaneseFont,
// not the English tutorial font.
Engine::Font* I18NFontSettings::TutorialFontFor(std::string_view language) const {
    Engine::Font* tutorial = IsLanguage(language, "mandarin")   ? tutorialMandarinFont
                             : IsLanguage(language, "japanese") ? tutorialJapaneseFont
                                                                : tutorialEnglishFont;
    return tutorial != nullptr ? tutorial : FontFor(language);
}

}  // namespace Lumivane::Utilities::I18N

namespace Engine {

using Lumivane::Utilities::I18N::I18NFontSettings;

std::any AssetTraits<I18NFontSettings>::Decode(const std::filesystem::path& file, std::string_view location) {
    const std::string asset(location);
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw InvalidDataException("The file of \"" + asset + "\" cannot be read.");
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and fails with the asset's name below.
    const nlohmann::json json = nlohmann::json::parse(stream, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        throw InvalidDataException("The font settings \"" + asset + "\" are not a JSON object.");
    Lumivane::Utilities::I18N::FamilyNames names;
    for (std::size_t i = 0; i < Lumivane::Utilities::I18N::kFields.size(); ++i) {
        const auto& field = Lumivane::Utilities::I18N::kFields[i];
        const auto value = json.find(field.name);
        // A left-out optional field keeps its slot empty, which Finish skips. One that is present
        // must still pass the check below.
        if (value == json.end() && !field.required)
            continue;
        // The order matters: the end iterator must not be dereferenced, and reading a non-string
        // value as a string would throw the JSON library's own exception.
        if (value == json.end() || !value->is_string() || value->get<std::string>().empty())
            throw InvalidDataException("The font settings \"" + asset + "\" need a font family in " +
                                       field.name + ".");
        names[i] = value->get<std::string>();
    }
    return names;
}

std::shared_ptr<I18NFontSettings> AssetTraits<I18NFontSettings>::Finish(std::any& decoded,
                                                                        std::string_view location) {
    const auto& names = std::any_cast<const Lumivane::Utilities::I18N::FamilyNames&>(decoded);
    auto settings = std::make_shared<I18NFontSettings>();
    for (std::size_t i = 0; i < Lumivane::Utilities::I18N::kFields.size(); ++i) {
        // Decode rejects an empty required name, so this skips tutorial fonts only and their
        // pointers stay null.
        if (names[i].empty())
            continue;
        const auto& field = Lumivane::Utilities::I18N::kFields[i];
        Font* font = FontLibrary::Get(names[i]);
        // One font that cannot be opened fails the whole load, tutorial fonts included; this is
        // what keeps the required fonts from being null.
        if (font == nullptr)
            throw InvalidDataException("The font settings \"" + std::string(location) + "\" name a font in " +
                                       field.name + " that cannot be opened: " + names[i] + ".");
        (*settings).*field.font = font;
    }
    return settings;
}

}  // namespace Engine

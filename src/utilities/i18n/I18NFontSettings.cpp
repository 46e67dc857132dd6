/*
 * Reads font family names from JSON, opens the fonts and picks one by language name. Decode gets
 * the text and hands it to ReadFamilies; Finish passes the resulting names to FromFamilies, which
 * fills the settings. The names travel between the two steps inside a std::any, so both must agree
 * on the Families type.
 */
#include "utilities/i18n/I18NFontSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Exceptions.h"
#include "engine/text/FontLibrary.h"
#include "utilities/json/JsonObjectReader.h"

namespace Lumivane::Utilities::I18N {
namespace {

// Folds A to Z only and independently of the locale; other bytes pass through unchanged.
std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

// An empty name means no font and never reaches the library. The result is also null for a family
// the library cannot serve, so callers cannot tell the two cases apart.
Engine::Font* Load(const std::string& family) {
    return family.empty() ? nullptr : Engine::FontLibrary::Get(family);
}

}  // namespace

// The values are matched to the members of Families by position. All are strings, so a swapped
// pair would compile and give a language the wrong font.
I18NFontSettings::Families I18NFontSettings::ReadFamilies(std::string_view text, std::string_view asset) {
    const nlohmann::json json = Json::JsonObjectReader::ParseText(text, asset);
    const Json::JsonObjectReader reader(json, std::string(asset), "");
    return Families{reader.Text("english_font"),           reader.Text("mandarin_font"),
                    reader.Text("japanese_font"),          reader.Text("tutorial_english_font"),
                    reader.Text("tutorial_mandarin_font"), reader.Text("tutorial_japanese_font")};
}

I18NFontSettings I18NFontSettings::FromFamilies(const Families& families) {
    I18NFontSettings settings;
    settings.englishFont = Load(families.english);
    settings.mandarinFont = Load(families.mandarin);
    settings.japaneseFont = Load(families.japanese);
    settings.tutorialEnglishFont = Load(families.tutorial_english);
    settings.tutorialMandarinFont = Load(families.tutorial_mandarin);
    settings.tutorialJapaneseFont = Load(families.tutorial_japanese);
    return settings;
}

Engine::Font* I18NFontSettings::FontFor(std::string_view language) const {
    const std::string lower = LowerAscii(language);
    if (lower == "mandarin")
        return mandarinFont;
    if (lower == "japanese")
        return japaneseFont;
    return englishFont;
}

// With "Japanese" and no tutorial font set, the result is japaneseFont. That ordinary font can be
// null too, since FromFamilies accepts a family that did not load.
Engine::Font* I18NFontSettings::TutorialFontFor(std::string_view language) const {
    const std::string lower = LowerAscii(language);
    Engine::Font* tutorial = lower == "mandarin"   ? tutorialMandarinFont
                             : lower == "japanese" ? tutorialJapaneseFont
                                                   : tutorialEnglishFont;
    return tutorial != nullptr ? tutorial : FontFor(language);
}

}  // namespace Lumivane::Utilities::I18N

namespace Engine {

using Lumivane::Utilities::I18N::I18NFontSettings;

std::any AssetTraits<I18NFontSettings>::Decode(const std::filesystem::path& file, std::string_view location) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets the fail state, so an empty file is
    // reported as unreadable as well.
    if (file.empty() || !stream || !(text << stream.rdbuf()))
        throw InvalidDataException("The file of \"" + std::string(location) + "\" cannot be read.");
    return I18NFontSettings::ReadFamilies(text.str(), location);
}

// The cast to a const reference reads the names in place without copying them, and throws
// std::bad_any_cast if the value did not come from Decode's Families.
std::shared_ptr<I18NFontSettings> AssetTraits<I18NFontSettings>::Finish(std::any& decoded, std::string_view) {
    return std::make_shared<I18NFontSettings>(
        I18NFontSettings::FromFamilies(std::any_cast<const I18NFontSettings::Families&>(decoded)));
}

}  // namespace Engine

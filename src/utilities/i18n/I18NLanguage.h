#pragma once

// The game's three languages; the localisation manager itself works with their lower-case column
// names, which I18NLanguageColumn gives. Any thread.

#include <array>
#include <string_view>

namespace Lumivane::Utilities::I18N {

enum class I18NLanguage {
    English = 0,
    Mandarin = 1,
    Japanese = 2,
};

inline constexpr std::array<std::string_view, 3> kI18NLanguageColumns = {"english", "mandarin", "japanese"};

constexpr std::string_view I18NLanguageColumn(I18NLanguage language) {
    return kI18NLanguageColumns[static_cast<std::size_t>(language)];
}

}  // namespace Lumivane::Utilities::I18N

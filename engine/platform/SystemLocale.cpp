/*
 * Finds the user's language by trying the locale variables in order of precedence and asking SDL
 * only if none gives a usable value.
 */
#include "engine/platform/SystemLocale.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace Engine {

std::string SystemLocale::Language() {
    return Language([](const char* name) { return std::getenv(name); });
}

std::string SystemLocale::Language(const Environment& environment) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = environment(name);
        if (value == nullptr)
            continue;
        const std::string_view text(value);
        // A value such as "C.UTF-8" names no language either, so the search moves on to the next
        // variable.
        if (!text.empty() && text != "C" && text != "POSIX" && !text.starts_with("C."))
            return std::string(text);
    }
    std::string language;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language != nullptr) {
            language = locales[0].language;
            if (locales[0].country != nullptr)
                language += std::string("_") + locales[0].country;
        }
        // The strings belong to this allocation, so they are copied into language before it is
        // freed.
        SDL_free(locales);
    }
    return language;
}

}  // namespace Engine

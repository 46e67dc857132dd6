#pragma once

// The language the user runs the system in, as a locale text ("ja_JP.UTF-8", "zh-Hant", "fr"):
// the first set of LC_ALL, LC_MESSAGES and LANG, else SDL's first preferred locale, else empty.
// "C" and "POSIX" count as unset. Any thread (it only reads the environment).

#include <functional>
#include <string>

namespace Engine {

class SystemLocale {
  public:
    using Environment = std::function<const char*(const char*)>;

    static std::string Language();
    // The same over another environment (tests); SDL is asked only when none of the variables
    // is set.
    static std::string Language(const Environment& environment);
};

}  // namespace Engine

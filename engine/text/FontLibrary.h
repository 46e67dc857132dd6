#pragma once

// The fonts of the program, loaded once by fontconfig family and kept until exit, so labels and
// materials can refer to them by plain pointer. Default is the sans-serif family, which falls
// back to the system's CJK face for Mandarin and Japanese. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/Font.h"

namespace Engine {

class FontLibrary {
  public:
    // The font for the family, loaded on first use; null, with the reason logged, when no face
    // can be opened.
    static Font* Get(std::string_view family);
    static Font* Default() { return Get("sans"); }

  private:
    static std::unordered_map<std::string, std::unique_ptr<Font>>& Fonts();
};

}  // namespace Engine

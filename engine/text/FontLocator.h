#pragma once

// Finds font files on this machine through fontconfig: the face a family name resolves to, and a
// face that covers given code points (how a label finds a CJK face for Mandarin and Japanese text
// when its own face has no such glyphs). Returns file locations only; FontFace opens them.
// Main thread only (fontconfig's configuration is shared process state).

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct FontFaceSource {
    std::string path;
    // The face's index inside a collection file (.ttc), 0 for single-face files.
    int index = 0;
    std::string family;

    friend bool operator==(const FontFaceSource&, const FontFaceSource&) = default;
};

class FontLocator {
  public:
    // The best face for a fontconfig family name or pattern ("sans", "DejaVu Sans:bold"); none
    // when fontconfig has no fonts at all.
    static std::optional<FontFaceSource> FindFamily(std::string_view family);
    // The best face, preferring family, whose character set holds every code point of
    // code_points; none when no installed face covers them all.
    static std::optional<FontFaceSource> FindFaceFor(std::u32string_view code_points,
                                                     std::string_view family = "sans");
};

}  // namespace Engine

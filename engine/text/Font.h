#pragma once

// A font as labels use it: a primary face, the faces it falls back to, and the signed-distance-
// field atlas every glyph it draws is packed into. A code point the primary face lacks is looked
// up in the explicit fallback fonts (depth first, each font once), then in the face fontconfig
// names for it (Latin text in a CJK label, Mandarin and Japanese in a Latin one), and rendered
// into this font's own atlas, so one label draws from one texture. Glyphs are cached by code
// point: once a text has been laid out, laying it out again touches neither FreeType nor the heap.
// Not for colour emoji. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/FontFace.h"
#include "engine/text/SdfAtlas.h"

namespace Engine {

struct Glyph {
    // Where the field sits in the atlas; empty for blank glyphs.
    AtlasRegion region;
    // From the pen position on the baseline to the region's left edge and top row, y up, in
    // sample pixels (Font::kSamplePixelSize per em).
    float left = 0.0f;
    float top = 0.0f;
    float advance = 0.0f;
    bool IsBlank() const { return region.width == 0; }
};

class Font {
  public:
    // Glyphs are rendered once at this size and scaled by the labels.
    static constexpr int kSamplePixelSize = 48;

    // The font for a fontconfig family name ("sans"); null, with the reason logged, when no face
    // can be opened.
    static std::unique_ptr<Font> Load(std::string_view name, std::string_view family);
    static std::unique_ptr<Font> Load(std::string_view name, const FontFaceSource& source);

    // Use Load; public only for std::make_unique.
    Font(std::string_view name, std::unique_ptr<FontFace> primary);

    const std::string& Name() const { return name_; }
    const FontFace& PrimaryFace() const { return *faces_.front(); }
    // Faces in the order they were needed; the primary face first.
    std::size_t FaceCount() const { return faces_.size(); }
    const FontFace& Face(std::size_t index) const { return *faces_[index]; }

    // Searched, in order, before the system when the primary face lacks a glyph. The fonts are
    // not owned and must outlive this one (fonts live as long as the program's font set).
    std::vector<Font*>& FallbackFonts() { return fallback_fonts_; }
    const std::vector<Font*>& FallbackFonts() const { return fallback_fonts_; }
    // Whether the system's faces are searched after the fallback fonts.
    void SetSystemFallback(bool enabled) { system_fallback_ = enabled; }

    // The glyph for the code point; the primary face's missing-glyph box when no face has one.
    const Glyph& GetGlyph(char32_t code_point);

    // Line metrics of the primary face in sample pixels.
    float Ascender() const { return PrimaryFace().Ascender(); }
    float Descender() const { return PrimaryFace().Descender(); }
    float LineHeight() const { return PrimaryFace().LineHeight(); }

    const SdfAtlas& Atlas() const { return atlas_; }

  private:
    // The face of this font or of its fallbacks that has the code point, or null.
    FontFace* FindFace(char32_t code_point, std::vector<const Font*>& visited);
    FontFace* FindSystemFace(char32_t code_point);
    Glyph Render(FontFace& face, unsigned glyph_index);

    std::string name_;
    std::vector<std::unique_ptr<FontFace>> faces_;
    std::vector<Font*> fallback_fonts_;
    bool system_fallback_ = true;
    SdfAtlas atlas_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace Engine

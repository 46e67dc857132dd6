#pragma once

// One FreeType face opened from a font file at the fixed pixel size glyphs are sampled at: its
// character map, line metrics and signed-distance-field rendering of single glyphs. Font owns
// its faces and packs what they render into its atlas. Main thread only (FreeType library and
// faces are not shared across threads).

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/text/FontLocator.h"

struct FT_FaceRec_;

namespace Engine {

// A glyph's distance field as FreeType rendered it; pixels stay valid until the face renders the
// next glyph.
struct RenderedGlyph {
    int width = 0;
    int height = 0;
    int pitch = 0;
    const std::uint8_t* pixels = nullptr;
    // From the pen position on the baseline to the bitmap's left edge and top row, in pixels, y up.
    int left = 0;
    int top = 0;
    float advance = 0.0f;
};

class FontFace {
  public:
    // Distance in sample pixels that the field covers on each side of an outline.
    static constexpr int kSpread = 6;

    // Null, with the failure logged, when FreeType cannot open the file.
    static std::unique_ptr<FontFace> Open(const FontFaceSource& source, int pixel_size);
    // Use Open; public only for std::make_unique. Takes ownership of face.
    FontFace(FT_FaceRec_* face, FontFaceSource source) : face_(face), source_(std::move(source)) {}
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const FontFaceSource& Source() const { return source_; }
    // 0 (the missing-glyph box) when the face has no glyph for the code point.
    unsigned GlyphIndex(char32_t code_point) const;
    bool HasGlyph(char32_t code_point) const { return GlyphIndex(code_point) != 0; }
    // False, with the failure logged, when FreeType cannot load or render the glyph.
    bool RenderSdf(unsigned glyph_index, RenderedGlyph& out);

    // Line metrics at the pixel size, in pixels: ascender above the baseline, descender below it
    // (negative), and the distance between baselines.
    float Ascender() const;
    float Descender() const;
    float LineHeight() const;

  private:
    FT_FaceRec_* face_;
    FontFaceSource source_;
};

}  // namespace Engine

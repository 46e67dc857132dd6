/*
 * Wraps FreeType faces. Library sets up the shared library on first use, Open makes a face and
 * fixes its pixel size, and the remaining methods read from that face. RenderSdf loads and renders
 * in the face's one glyph slot and hands out a pointer into it, without copying pixels.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <string>

#include "engine/base/Log.h"

namespace Engine {

namespace {

// One library for the whole program; faces outlive no program, so it is never freed.
FT_Library Library() {
    // The initialiser runs once, even when it fails: the null is then kept, the error is logged a
    // single time and every Open returns null.
    static FT_Library library = [] {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0) {
            Log::Error("FreeType could not be initialised; no text can be drawn.");
            return static_cast<FT_Library>(nullptr);
        }
        FT_Int spread = FontFace::kSpread;
        // FreeType renders outlines through "sdf" and bitmaps through "bsdf", so both get the same
        // spread.
        FT_Property_Set(created, "sdf", "spread", &spread);
        FT_Property_Set(created, "bsdf", "spread", &spread);
        return created;
    }();
    return library;
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const FontFaceSource& source, int pixel_size) {
    FT_Library library = Library();
    if (library == nullptr)
        return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, source.path.c_str(), source.index, &face) != 0) {
        Log::Error("The font file " + source.path + " could not be opened.");
        return nullptr;
    }
    // A width of 0 tells FreeType to use the height for both.
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
        Log::Error("The font file " + source.path + " has no scalable outlines.");
        // No FontFace owns the face yet, so it has to be released by hand here.
        FT_Done_Face(face);
        return nullptr;
    }
    return std::make_unique<FontFace>(face, source);
}

FontFace::~FontFace() {
    FT_Done_Face(face_);
}

unsigned FontFace::GlyphIndex(char32_t code_point) const {
    return FT_Get_Char_Index(face_, code_point);
}

bool FontFace::RenderSdf(unsigned glyph_index, RenderedGlyph& out) {
    if (FT_Load_Glyph(face_, glyph_index, FT_LOAD_DEFAULT) != 0) {
        Log::Error("Glyph " + std::to_string(glyph_index) + " of " + source_.path + " could not be loaded.");
        return false;
    }
    FT_GlyphSlot slot = face_->glyph;
    // Clears what the caller passed in, so the early return for blank glyphs leaves a zero size
    // and null pixels.
    out = RenderedGlyph{};
    // FreeType gives advances in 26.6 fixed point, in 64ths of a pixel: 1664 becomes 26.0.
    out.advance = static_cast<float>(slot->advance.x) / 64.0f;
    // Blank glyphs (spaces) have no outline to render and only advance the pen.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0)
        return true;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_SDF) != 0) {
        Log::Error("Glyph " + std::to_string(glyph_index) + " of " + source_.path +
                   " could not be rendered.");
        return false;
    }
    out.width = static_cast<int>(slot->bitmap.width);
    out.height = static_cast<int>(slot->bitmap.rows);
    // The pitch is the byte step from one row to the next and need not equal the width.
    out.pitch = slot->bitmap.pitch;
    out.pixels = slot->bitmap.buffer;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    return true;
}

float FontFace::Ascender() const {
    return static_cast<float>(face_->size->metrics.ascender) / 64.0f;
}
float FontFace::Descender() const {
    // Also in 64ths and with its sign kept: -640 becomes -10.0, ten pixels below the baseline.
    return static_cast<float>(face_->size->metrics.descender) / 64.0f;
}
float FontFace::LineHeight() const {
    return static_cast<float>(face_->size->metrics.height) / 64.0f;
}

}  // namespace Engine

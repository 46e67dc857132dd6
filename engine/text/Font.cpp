/*
 * Turns code points into cached glyphs. On a cache miss GetGlyph has FindFace search this font's
 * faces, its fallbacks and then the system, and Render passes the chosen face's field to this
 * font's atlas. Faces found through the system join faces_, so later searches meet them first.
 */
#include "engine/text/Font.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace Engine {

std::unique_ptr<Font> Font::Load(std::string_view name, std::string_view family) {
    std::optional<FontFaceSource> source = FontLocator::FindFamily(family);
    if (!source) {
        Log::Error("No installed font matches the family " + std::string(family) + ".");
        return nullptr;
    }
    return Load(name, *source);
}

std::unique_ptr<Font> Font::Load(std::string_view name, const FontFaceSource& source) {
    std::unique_ptr<FontFace> face = FontFace::Open(source, kSamplePixelSize);
    if (!face)
        return nullptr;
    return std::make_unique<Font>(name, std::move(face));
}

Font::Font(std::string_view name, std::unique_ptr<FontFace> primary) : name_(name) {
    faces_.push_back(std::move(primary));
}

const Glyph& Font::GetGlyph(char32_t code_point) {
    if (auto cached = glyphs_.find(code_point); cached != glyphs_.end())
        return cached->second;
    std::vector<const Font*> visited;
    FontFace* face = FindFace(code_point, visited);
    const Glyph glyph =
        face != nullptr ? Render(*face, face->GlyphIndex(code_point)) : Render(*faces_.front(), 0);
    // Blank results are cached too, so a glyph that failed to render or did not fit is not tried
    // again. References into an unordered_map survive rehashing, so glyphs handed out earlier stay
    // valid as the cache grows.
    return glyphs_.emplace(code_point, glyph).first->second;
}

FontFace* Font::FindFace(char32_t code_point, std::vector<const Font*>& visited) {
    // Entered before the recursion, so fonts that name each other as fallbacks cannot loop: with A
    // to B to A, B skips A. It also keeps the asking font at the front.
    visited.push_back(this);
    for (const std::unique_ptr<FontFace>& face : faces_)
        if (face->HasGlyph(code_point))
            return face.get();
    for (Font* fallback : fallback_fonts_) {
        if (fallback == nullptr || std::find(visited.begin(), visited.end(), fallback) != visited.end())
            continue;
        if (FontFace* face = fallback->FindFace(code_point, visited))
            return face;
    }
    // Only the font that asked goes to the system, after its whole fallback graph has been tried.
    if (visited.front() == this && system_fallback_)
        return FindSystemFace(code_point);
    return nullptr;
}

FontFace* Font::FindSystemFace(char32_t code_point) {
    const char32_t wanted[] = {code_point};
    std::optional<FontFaceSource> source = FontLocator::FindFaceFor(std::u32string_view(wanted, 1));
    if (!source)
        return nullptr;
    // The system may name a face that is already open here; it is then judged as it stands instead
    // of being opened and stored twice.
    for (const std::unique_ptr<FontFace>& face : faces_)
        if (face->Source() == *source)
            return face->HasGlyph(code_point) ? face.get() : nullptr;
    std::unique_ptr<FontFace> face = FontFace::Open(*source, kSamplePixelSize);
    if (!face || !face->HasGlyph(code_point))
        return nullptr;
    faces_.push_back(std::move(face));
    // The vector holds pointers, so this address stays good when faces_ grows.
    return faces_.back().get();
}

Glyph Font::Render(FontFace& face, unsigned glyph_index) {
    RenderedGlyph rendered;
    Glyph glyph;
    if (!face.RenderSdf(glyph_index, rendered))
        return glyph;
    glyph.advance = rendered.advance;
    glyph.left = static_cast<float>(rendered.left);
    glyph.top = static_cast<float>(rendered.top);
    // A blank glyph takes no atlas space but keeps its advance, so a space still moves the pen.
    if (rendered.width == 0 || rendered.height == 0)
        return glyph;
    std::optional<AtlasRegion> region =
        atlas_.Add(rendered.width, rendered.height, rendered.pixels, rendered.pitch);
    if (!region) {
        Log::Warning("The glyph atlas of " + name_ + " is full; a glyph is left out.");
        // The advance and offsets are already set, so the text keeps its spacing around the gap.
        return glyph;
    }
    glyph.region = *region;
    return glyph;
}

}  // namespace Engine

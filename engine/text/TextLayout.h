#pragma once

// Lays a UTF-8 text out as glyph quads inside a rectangle: rich-text colours, line breaks at
// spaces and between CJK characters, horizontal and vertical alignment, truncation, spacing; and
// the preferred size the text asks for. Its buffers are kept between builds, so a label that is
// rebuilt with a text of the size it had before makes no heap allocation.
// Not a renderer: the UI turns the quads into a mesh. Main thread only (it reads the font).

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/text/Font.h"
#include "engine/text/TextSettings.h"

namespace Engine {

// One glyph on screen: corners in the rectangle's space (y up) and the matching corners of the
// glyph's field in atlas pixels (rows counted from the top), so quads stay valid when the atlas
// grows; the shader divides by the atlas size.
struct GlyphQuad {
    Vector2 min;
    Vector2 max;
    Vector2 atlas_min;
    Vector2 atlas_max;
    Color color;
};

class TextLayout {
  public:
    void Build(Font& font, std::string_view text, const TextSettings& settings, const Rect& rect);

    std::span<const GlyphQuad> Quads() const { return quads_; }
    // The widest line with no wrapping, in the label's units.
    float PreferredWidth() const { return preferred_width_; }
    // The height of all lines as wrapped to the rectangle's width (before truncation).
    float PreferredHeight() const { return preferred_height_; }
    // Lines kept after truncation.
    int LineCount() const { return static_cast<int>(lines_.size()); }

  private:
    struct Item {
        char32_t code_point = 0;
        const Glyph* glyph = nullptr;
        Color color;
        float advance = 0.0f;
    };
    struct Line {
        std::size_t begin = 0;
        std::size_t end = 0;
        float width = 0.0f;
    };

    void Decode(Font& font, std::string_view text, const TextSettings& settings, float scale);
    // The width of items [begin, end) without trailing spaces.
    float Measure(std::size_t begin, std::size_t end) const;
    void BreakLines(float max_width, bool wrapping);
    void PlaceQuads(const TextSettings& settings,
                    const Rect& rect,
                    float scale,
                    float ascender,
                    float line_height);

    std::vector<Item> items_;
    std::vector<Line> lines_;
    std::vector<GlyphQuad> quads_;
    std::vector<Color> color_stack_;
    float preferred_width_ = 0.0f;
    float preferred_height_ = 0.0f;
};

}  // namespace Engine

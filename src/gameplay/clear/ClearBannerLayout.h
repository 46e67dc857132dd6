#pragma once
// Where the clear banner's two words sit in its laid-out label: each word's box, the split point
// between them, the label's bounds and the derived widths the banner's passes read. Computed once
// per style from the label's glyph boxes. Plain value; any thread.
#include <span>

#include "engine/math/Rect.h"

namespace Lumivane::Gameplay::Clear {

struct ClearBannerLayout {
    // The first word's width is measured against the width it was tuned for.
    static constexpr float kReferencePrefixWidth = 329.4f;
    // Margin added around the label's bounds on each axis.
    static constexpr float kBoundsMargin = 8.0f;

    Engine::Rect first;
    Engine::Rect second;
    float split_x = 0.0f;
    float center_x = 0.0f;
    float center_y = 0.0f;
    // Bounds with the margin: 2 x half-extent + 8.
    float width = 0.0f;
    float height = 0.0f;
    // Second word width (w) and first word width over the reference (qw).
    float w = 0.0f;
    float qw = 0.0f;

    // glyph_boxes are the visible glyphs in text order; the first first_word_glyphs of them form
    // the first word. has_space says whether the label has a space at all: without one the whole
    // label is the first word and the second is empty, placed at the label's right edge, so no
    // width reads as infinite or NaN.
    static ClearBannerLayout Compute(std::span<const Engine::Rect> glyph_boxes,
                                     int first_word_glyphs,
                                     bool has_space);
};

}  // namespace Lumivane::Gameplay::Clear

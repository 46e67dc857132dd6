#pragma once

// How a text is set inside its rectangle: size, alignment, wrapping, what happens to lines that
// run past the bottom, spacing, rich-text tags and the base colour. A plain value; any thread.

#include "engine/math/Color.h"

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

enum class TextOverflow {
    // Lines may run past the rectangle.
    Overflow,
    // Lines that would end below the rectangle are dropped (the first line always stays).
    Truncate,
};

struct TextSettings {
    // Pixels per em in the label's own units.
    float font_size = 36.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    // Lines break at spaces (and between CJK characters) to fit the rectangle's width.
    bool wrapping = true;
    TextOverflow overflow = TextOverflow::Overflow;
    // Extra distance between baselines, in font sizes.
    float line_spacing = 0.0f;
    // Extra advance after every character, in hundredths of the font size (negative tightens).
    float character_spacing = 0.0f;
    // "<color=#RRGGBB>" or "<color=#RRGGBBAA>" … "</color>" tint the text they enclose; other
    // text in angle brackets shows as written.
    bool rich_text = true;
    Color color = Color::White();
};

}  // namespace Engine

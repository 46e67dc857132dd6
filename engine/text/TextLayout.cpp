/*
 * Turns text into positioned, coloured glyph quads in three passes over shared buffers. Decode
 * resolves tags and fills items_ with glyphs and advances, BreakLines cuts items_ into index
 * ranges in lines_, and PlaceQuads walks those ranges to fill quads_. Build runs them in that
 * order and measures the preferred size between passes. Each pass clears its own output first, so
 * nothing carries over from the previous text except buffer capacity.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/Utf8.h"

namespace Engine {

namespace {

bool IsSpace(char32_t code_point) {
    return code_point == U' ' || code_point == U'\t' || code_point == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t code_point) {
    return (code_point >= 0x2E80 && code_point <= 0x9FFF) || (code_point >= 0xF900 && code_point <= 0xFAFF) ||
           (code_point >= 0xFF00 && code_point <= 0xFFEF) || (code_point >= 0x20000 && code_point <= 0x2FFFF);
}

// Accepts RRGGBB or RRGGBBAA without the '#'; six digits leave alpha at 1. "FF8000" gives 1, about
// 0.502, and 0.
std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned value = 0;
        const char* first = hex.data() + i * 2;
        auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // Checking the end pointer rejects pairs where only the first character is a digit, such
        // as "1G", which from_chars would otherwise accept as 1.
        if (error != std::errc() || end != first + 2)
            return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

void TextLayout::Build(Font& font, std::string_view text, const TextSettings& settings, const Rect& rect) {
    // Glyph metrics are in pixels at the font's sample size; this factor brings them to the
    // label's units.
    const float scale = settings.font_size / static_cast<float>(Font::kSamplePixelSize);
    const float line_height = font.LineHeight() * scale + settings.line_spacing * settings.font_size;
    Decode(font, text, settings, scale);

    // The first pass breaks only at newlines, to find the widest unwrapped line. With wrapping on,
    // the second pass replaces those lines, so the preferred width must be read in between.
    BreakLines(0.0f, false);
    preferred_width_ = 0.0f;
    for (const Line& line : lines_)
        preferred_width_ = std::max(preferred_width_, line.width);
    if (settings.wrapping)
        BreakLines(rect.width, true);
    // Taken before truncation, so it reports the height the whole text needs rather than what was
    // kept.
    preferred_height_ = static_cast<float>(lines_.size()) * line_height;

    // A rectangle 100 high with lines of 40 keeps floor(2.5) = 2 lines. The small addition stops
    // rounding from dropping a line that fits exactly, and the line height test avoids dividing by
    // zero.
    if (settings.overflow == TextOverflow::Truncate && line_height > 0.0f) {
        const auto fitting =
            static_cast<std::size_t>(std::max(1.0f, std::floor(rect.height / line_height + 1e-4f)));
        if (lines_.size() > fitting)
            lines_.resize(fitting);
    }
    PlaceQuads(settings, rect, scale, font.Ascender() * scale, line_height);
}

void TextLayout::Decode(Font& font, std::string_view text, const TextSettings& settings, float scale) {
    items_.clear();
    color_stack_.clear();
    // A character spacing of 10 at font size 36 adds 3.6 units after each character.
    const float spacing = settings.character_spacing * settings.font_size / 100.0f;
    Color color = settings.color;
    std::size_t position = 0;
    while (position < text.size()) {
        if (settings.rich_text && text[position] == '<') {
            const std::string_view rest = text.substr(position);
            if (rest.starts_with("</color>")) {
                // Closing a tag restores the colour that was active before it, so tags nest. A
                // closing tag with no opener falls back to the label's colour and is still
                // swallowed.
                color = color_stack_.empty() ? settings.color : color_stack_.back();
                if (!color_stack_.empty())
                    color_stack_.pop_back();
                position += 8;
                continue;
            }
            // If the '>' is missing or the digits do not parse, control falls through and the '<'
            // is decoded as an ordinary character.
            if (rest.starts_with("<color=#")) {
                const std::size_t close = rest.find('>');
                if (close != std::string_view::npos) {
                    if (std::optional<Color> tint = ParseHexColor(rest.substr(8, close - 8))) {
                        color_stack_.push_back(color);
                        // A tag's alpha multiplies the label's, so fading a label fades its tags.
                        color = Color(tint->r, tint->g, tint->b, tint->a * settings.color.a);
                        position += close + 1;
                        continue;
                    }
                }
            }
        }
        const char32_t code_point = Utf8::Next(text, position);
        Item item;
        item.code_point = code_point;
        item.color = color;
        // A newline stays in items_ with no glyph and no advance, only as a mark for BreakLines.
        // Tabs borrow the space glyph, while the ideographic space 0x3000 keeps its own. The glyph
        // is held by address, so it must stay valid while later characters are looked up and until
        // PlaceQuads has run.
        if (code_point != U'\n') {
            item.glyph = &font.GetGlyph(IsSpace(code_point) && code_point != 0x3000 ? U' ' : code_point);
            item.advance = item.glyph->advance * scale + spacing;
            // A tab is a fixed four spaces wide, character spacing included; it does not align to
            // columns.
            if (code_point == U'\t')
                item.advance *= 4.0f;
        }
        items_.push_back(item);
    }
}

float TextLayout::Measure(std::size_t begin, std::size_t end) const {
    while (end > begin && IsSpace(items_[end - 1].code_point))
        --end;
    float width = 0.0f;
    for (std::size_t i = begin; i < end; ++i)
        width += items_[i].advance;
    return width;
}

// Greedy line filling: begin is the first item of the current line, width its advances so far, and
// break_at the latest place it may be cut. With items 10 wide and a limit of 35, "ab cd" overflows
// at 'c' (30 + 10), is cut after the space, and yields "ab " measured as 20, then "cd".
void TextLayout::BreakLines(float max_width, bool wrapping) {
    lines_.clear();
    std::size_t begin = 0;
    std::size_t break_at = 0;
    float width = 0.0f;
    auto end_line = [&](std::size_t end) {
        lines_.push_back({begin, end, Measure(begin, end)});
        begin = end;
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const char32_t code_point = items_[i].code_point;
        if (code_point == U'\n') {
            end_line(i);
            begin = i + 1;
            width = 0.0f;
            break_at = begin;
            continue;
        }
        const bool space = IsSpace(code_point);
        // Spaces never force a break, so they may hang past the edge. Requiring i > begin gives
        // each line at least one item, even when a single glyph is wider than the limit.
        if (wrapping && !space && i > begin && width + items_[i].advance > max_width + 1e-3f) {
            const bool can_break_before = BreaksAnywhere(code_point);
            // A word with no break opportunity on its line is cut right before the item that
            // overflowed.
            end_line(break_at > begin && !can_break_before ? break_at : i);
            // The spaces a line broke at belong to neither line.
            while (begin < i && IsSpace(items_[begin].code_point))
                ++begin;
            // Items between the cut and i have already been visited, so their advances are summed
            // again as the start of the new line.
            width = 0.0f;
            for (std::size_t k = begin; k < i; ++k)
                width += items_[k].advance;
            break_at = begin;
        }
        width += items_[i].advance;
        // The break falls after a space, which therefore stays on the line it ends. The second
        // test allows a break between a spaced-script word and a following CJK character.
        if (space || BreaksAnywhere(code_point))
            break_at = i + 1;
        else if (i + 1 < items_.size() && BreaksAnywhere(items_[i + 1].code_point))
            break_at = i + 1;
    }
    // The last line is closed even when empty, so empty text has one line and text ending in a
    // newline has an extra blank one.
    end_line(items_.size());
}

void TextLayout::PlaceQuads(const TextSettings& settings,
                            const Rect& rect,
                            float scale,
                            float ascender,
                            float line_height) {
    quads_.clear();
    // Uses the lines left after truncation, so middle and bottom alignment place the visible
    // block. Two lines of 30 in the middle of a rectangle from 0 to 100 start at 50 + 30 = 80.
    const float block_height = static_cast<float>(lines_.size()) * line_height;
    float top = rect.YMax();
    if (settings.vertical == VerticalAlignment::Middle)
        top = rect.Center().y + block_height * 0.5f;
    else if (settings.vertical == VerticalAlignment::Bottom)
        top = rect.YMin() + block_height;
    for (std::size_t line_index = 0; line_index < lines_.size(); ++line_index) {
        const Line& line = lines_[line_index];
        // With y up, each line lies one line height below the last; the ascender leads from the
        // top of the line down to its baseline.
        const float baseline = top - ascender - static_cast<float>(line_index) * line_height;
        float pen = rect.XMin();
        if (settings.horizontal == HorizontalAlignment::Center)
            pen = rect.Center().x - line.width * 0.5f;
        else if (settings.horizontal == HorizontalAlignment::Right)
            pen = rect.XMax() - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items_[i];
            if (item.glyph != nullptr && !item.glyph->IsBlank()) {
                const Glyph& glyph = *item.glyph;
                const auto width = static_cast<float>(glyph.region.width);
                const auto height = static_cast<float>(glyph.region.height);
                GlyphQuad quad;
                quad.min = {pen + glyph.left * scale, baseline + (glyph.top - height) * scale};
                quad.max = {pen + (glyph.left + width) * scale, baseline + glyph.top * scale};
                // Atlas rows count downwards while the quad's y points up, so the lower corner
                // takes the larger row. A region at y 10 with height 20 gives 30 for atlas_min and
                // 10 for atlas_max.
                quad.atlas_min = {static_cast<float>(glyph.region.x),
                                  static_cast<float>(glyph.region.y) + height};
                quad.atlas_max = {static_cast<float>(glyph.region.x) + width,
                                  static_cast<float>(glyph.region.y)};
                quad.color = item.color;
                quads_.push_back(quad);
            }
            // Blank glyphs draw nothing but still move the pen.
            pen += item.advance;
        }
    }
}

}  // namespace Engine

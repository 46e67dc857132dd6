/*
 * Lays a word out in two passes: the first adds up the advances to size the canvas, the second
 * copies each glyph's distance samples from the font's atlas into it, keeping the larger value
 * where glyph boxes overlap. At then reads the finished canvas with bilinear interpolation and
 * changes nothing.
 */
#include "tools/support/WordField.h"

#include <algorithm>
#include <cmath>

namespace Tools {

WordField::WordField(Engine::Font& font, std::u32string_view word) {
    constexpr int kMargin = Engine::FontFace::kSpread;
    float pen = 0.0f;
    for (char32_t c : word)
        pen += font.GetGlyph(c).advance;
    // An empty word still gets a canvas, two margins wide, in which every sample stays at -1.
    width_ = static_cast<int>(std::ceil(pen)) + 2 * kMargin;
    const float ascender = font.Ascender();
    height_ = static_cast<int>(std::ceil(ascender - font.Descender())) + 2 * kMargin;
    distance_.assign(static_cast<std::size_t>(width_) * height_, -1.0f);
    // Every glyph is in the atlas now, so it no longer grows while it is read.
    const std::span<const std::uint8_t> atlas = font.Atlas().Pixels();
    const int atlas_width = font.Atlas().Width();
    pen = static_cast<float>(kMargin);
    for (char32_t c : word) {
        const Engine::Glyph& glyph = font.GetGlyph(c);
        const int left = static_cast<int>(std::lround(pen + glyph.left));
        // glyph.top counts upward from the baseline, which lies at row kMargin + ascender, while
        // canvas rows count downward, hence the subtraction.
        const int top = static_cast<int>(std::lround(kMargin + ascender - glyph.top));
        for (int y = 0; y < glyph.region.height; ++y) {
            for (int x = 0; x < glyph.region.width; ++x) {
                const int cx = left + x;
                const int cy = top + y;
                if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_)
                    continue;
                const std::uint8_t value =
                    atlas[static_cast<std::size_t>(glyph.region.y + y) * atlas_width + glyph.region.x + x];
                float& d = distance_[static_cast<std::size_t>(cy) * width_ + cx];
                // Maps 0..255 to -1..1, so 255 gives 1 and 0 gives -1. The maximum keeps a
                // neighbour's empty border from erasing strokes already placed.
                d = std::max(d, (static_cast<float>(value) / 255.0f - 0.5f) * 2.0f);
            }
        }
        pen += glyph.advance;
    }
}

float WordField::At(float x, float y) const {
    // Samples sit at pixel centres: x = 10.5 gives fx = 10 and tx = 0, which is sample 10
    // unblended.
    const float fx = x - 0.5f;
    const float fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const auto sample = [&](int sx, int sy) {
        if (sx < 0 || sy < 0 || sx >= width_ || sy >= height_)
            return -1.0f;
        return distance_[static_cast<std::size_t>(sy) * width_ + sx];
    };
    const float top = sample(x0, y0) + (sample(x0 + 1, y0) - sample(x0, y0)) * tx;
    const float bottom = sample(x0, y0 + 1) + (sample(x0 + 1, y0 + 1) - sample(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

}  // namespace Tools

/*
 * Turns a label's glyph boxes into the word boxes, split line and sizes that the banner's
 * animation reads. One union over all boxes gives the bounds; the boxes are then cut in two at the
 * first word's glyph count and each part gets its own union. An empty part becomes a zero-size box
 * on the label's edge, at mid height.
 */
#include "gameplay/clear/ClearBannerLayout.h"

#include <algorithm>

namespace Lumivane::Gameplay::Clear {
namespace {

// Union of the boxes; an empty run gives an empty box at fallback_x, fallback_y.
Engine::Rect Union(std::span<const Engine::Rect> boxes, float fallback_x, float fallback_y) {
    if (boxes.empty())
        return {fallback_x, fallback_y, 0.0f, 0.0f};
    // Starting from the first box and not from zero keeps the origin out of the result when the
    // glyphs lie away from it.
    float x_min = boxes.front().XMin();
    float y_min = boxes.front().YMin();
    float x_max = boxes.front().XMax();
    float y_max = boxes.front().YMax();
    for (const Engine::Rect& box : boxes.subspan(1)) {
        x_min = std::min(x_min, box.XMin());
        y_min = std::min(y_min, box.YMin());
        x_max = std::max(x_max, box.XMax());
        y_max = std::max(y_max, box.YMax());
    }
    return Engine::Rect::MinMaxRect(x_min, y_min, x_max, y_max);
}

}  // namespace

ClearBannerLayout ClearBannerLayout::Compute(std::span<const Engine::Rect> glyph_boxes,
                                             int first_word_glyphs,
                                             bool has_space) {
    ClearBannerLayout layout;
    const Engine::Rect all = Union(glyph_boxes, 0.0f, 0.0f);
    // A negative count is raised to 0 before the cast, which would turn it into a huge value. The
    // upper limit keeps first() and subspan() in range: 12 glyphs with 9 boxes gives 9.
    const std::size_t split =
        has_space ? std::min(glyph_boxes.size(), static_cast<std::size_t>(std::max(0, first_word_glyphs)))
                  : glyph_boxes.size();
    const std::span<const Engine::Rect> first_boxes = glyph_boxes.first(split);
    const std::span<const Engine::Rect> second_boxes = glyph_boxes.subspan(split);

    layout.first = Union(first_boxes, all.XMin(), all.YMin() + 0.5f * all.height);
    layout.second = Union(second_boxes, all.XMax(), all.YMin() + 0.5f * all.height);
    // The gap is measured between the two glyphs that face each other: edges at 380 and 420 put
    // the split at 400.
    const float left_of_gap = first_boxes.empty() ? all.XMin() : first_boxes.back().XMax();
    const float right_of_gap = second_boxes.empty() ? all.XMax() : second_boxes.front().XMin();
    layout.split_x = 0.5f * (left_of_gap + right_of_gap);
    layout.center_x = all.XMin() + 0.5f * all.width;
    layout.center_y = all.YMin() + 0.5f * all.height;
    layout.width = all.width + kBoundsMargin;
    layout.height = all.height + kBoundsMargin;
    layout.w = layout.second.width;
    layout.qw = layout.first.width / kReferencePrefixWidth;
    return layout;
}

}  // namespace Lumivane::Gameplay::Clear

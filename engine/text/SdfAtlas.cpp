/*
 * Packs glyph bitmaps into one byte-per-pixel buffer by placing them left to right on horizontal
 * shelves stacked from the top. Add asks Reserve for a spot, lets Grow enlarge the buffer until
 * one exists or the limit is reached, then copies the rows in. Shelves are never moved or removed,
 * which is why earlier regions stay valid.
 */
#include "engine/text/SdfAtlas.h"

#include <algorithm>
#include <cstring>

namespace Engine {

SdfAtlas::SdfAtlas() : pixels_(static_cast<std::size_t>(width_) * height_, 0) {}

// Rows are addressed from pixels by a signed pitch, so the source may have gaps between its rows.
// The destination index is computed after any growth, because growth changes both the buffer and
// its row length.
std::optional<AtlasRegion> SdfAtlas::Add(int width, int height, const std::uint8_t* pixels, int pitch) {
    std::optional<AtlasRegion> region = Reserve(width, height);
    while (!region && Grow())
        region = Reserve(width, height);
    if (!region)
        return std::nullopt;
    for (int row = 0; row < height; ++row)
        std::memcpy(&pixels_[static_cast<std::size_t>(region->y + row) * width_ + region->x],
                    pixels + static_cast<std::ptrdiff_t>(row) * pitch, static_cast<std::size_t>(width));
    ++version_;
    return region;
}

// Padding is reserved to the right and below but left out of the returned region. A 20 × 30 glyph
// takes 21 × 31 pixels; with open shelves 33 and 40 high it goes on the 33 one.
std::optional<AtlasRegion> SdfAtlas::Reserve(int width, int height) {
    const int padded_width = width + kPadding;
    const int padded_height = height + kPadding;
    // The lowest shelf that takes the glyph wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_)
        if (shelf.height >= padded_height && shelf.next_x + padded_width <= width_ &&
            (best == nullptr || shelf.height < best->height))
            best = &shelf;
    if (best == nullptr) {
        if (next_shelf_y_ + padded_height > height_ || padded_width > width_)
            return std::nullopt;
        // A new shelf is exactly as high as the padded glyph that opens it and keeps that height,
        // so taller glyphs need another shelf.
        shelves_.push_back({next_shelf_y_, padded_height, 0});
        next_shelf_y_ += padded_height;
        best = &shelves_.back();
    }
    const AtlasRegion region{best->next_x, best->y, width, height};
    best->next_x += padded_width;
    return region;
}

bool SdfAtlas::Grow() {
    if (width_ >= kMaxSize && height_ >= kMaxSize)
        return false;
    // Width doubles first, then height catches up: 512 × 512 becomes 1024 × 512, then 1024 × 1024.
    // Existing shelves gain room on their right in the first step, and new shelves gain room below
    // in the second.
    const int new_width = height_ < width_ || width_ >= kMaxSize ? width_ : width_ * 2;
    const int new_height = new_width == width_ ? height_ * 2 : height_;
    std::vector<std::uint8_t> grown(static_cast<std::size_t>(new_width) * new_height, 0);
    // Rows are copied one at a time because a wider atlas starts each row at a different offset;
    // the added area stays zero.
    for (int row = 0; row < height_; ++row)
        std::memcpy(&grown[static_cast<std::size_t>(row) * new_width],
                    &pixels_[static_cast<std::size_t>(row) * width_], static_cast<std::size_t>(width_));
    pixels_ = std::move(grown);
    width_ = new_width;
    height_ = new_height;
    ++version_;
    return true;
}

}  // namespace Engine

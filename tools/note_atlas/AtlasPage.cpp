/*
 * Lays the sprites out in rows, sizes the page to fit them and copies their pixels in, all in the
 * constructor, so the const methods read a finished page. Packing walks a sorted list of indices,
 * while the rects stay in the order the sprites were given: sprites_[i] and rects_[i] belong
 * together, and both the blit and the table rely on that pairing. Rows run bottom first in the
 * sprites and on the page, so nothing is flipped.
 */
#include "tools/note_atlas/AtlasPage.h"

#include <algorithm>
#include <fstream>
#include <numeric>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/render/PngImage.h"

namespace Tools {

AtlasPage::AtlasPage(std::vector<NoteSprite> sprites) : sprites_(std::move(sprites)) {
    std::vector<std::size_t> order(sprites_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Tallest first means the first sprite of a row sets its height. The name breaks ties, because
    // std::sort leaves the order of equal elements unspecified.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sprites_[a].height != sprites_[b].height)
            return sprites_[a].height > sprites_[b].height;
        return sprites_[a].name < sprites_[b].name;
    });
    rects_.resize(sprites_.size());
    int x = kGap;
    int y = kGap;
    int row_height = 0;
    for (const std::size_t index : order) {
        const NoteSprite& sprite = sprites_[index];
        // Counts a gap on both sides, so the widest sprite accepted is 1024 - 8 = 1016 pixels and
        // one always fits after a wrap.
        if (sprite.width + 2 * kGap > kWidth)
            throw std::runtime_error("sprite " + sprite.name + " is wider than the atlas page");
        if (x + sprite.width + kGap > kWidth) {
            x = kGap;
            y += row_height + kGap;
            row_height = 0;
        }
        rects_[index] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(sprite.width),
                         static_cast<float>(sprite.height)};
        x += sprite.width + kGap;
        row_height = std::max(row_height, sprite.height);
    }
    // With the sprites of NoteSprites::DrawAll the last row starts at 406 and is 16 high, so 426
    // is used and the height becomes 512. An empty list uses 8.
    const int used = y + row_height + kGap;
    height_ = 1;
    while (height_ < used)
        height_ *= 2;
    pixels_.assign(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height_), {});
    for (std::size_t i = 0; i < sprites_.size(); ++i)
        Blit(sprites_[i], rects_[i]);
}

void AtlasPage::Blit(const NoteSprite& sprite, const Engine::Rect& rect) {
    const int left = static_cast<int>(rect.x);
    const int bottom = static_cast<int>(rect.y);
    // Half the gap per side: the 2-pixel borders of two neighbours meet without overwriting each
    // other, and the 4-pixel page margin keeps the indices in range.
    const int pad = kGap / 2;
    for (int row = -pad; row < sprite.height + pad; ++row) {
        const int source_row = std::clamp(row, 0, sprite.height - 1);
        for (int column = -pad; column < sprite.width + pad; ++column) {
            const int source_column = std::clamp(column, 0, sprite.width - 1);
            const std::size_t target =
                static_cast<std::size_t>(bottom + row) * kWidth + static_cast<std::size_t>(left + column);
            pixels_[target] = sprite.pixels[static_cast<std::size_t>(source_row) * sprite.width +
                                            static_cast<std::size_t>(source_column)];
        }
    }
}

std::string AtlasPage::TableJson(const std::string& page_location) const {
    nlohmann::ordered_json table;
    table["page"] = page_location;
    table["width"] = kWidth;
    table["height"] = height_;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const NoteSprite& sprite = sprites_[i];
        const Engine::Rect& rect = rects_[i];
        list.push_back({{"name", sprite.name},
                        {"rect", {rect.x, rect.y, rect.width, rect.height}},
                        {"pivot", {sprite.pivot.x, sprite.pivot.y}},
                        {"border", {sprite.border.x, sprite.border.y, sprite.border.z, sprite.border.w}},
                        {"pixelsPerUnit", sprite.pixels_per_unit}});
    }
    table["sprites"] = std::move(list);
    return table.dump(2) + "\n";
}

void AtlasPage::Write(const std::filesystem::path& png,
                      const std::filesystem::path& table,
                      const std::string& page_location) const {
    std::filesystem::create_directories(png.parent_path());
    std::filesystem::create_directories(table.parent_path());
    Engine::PngImage::Write(png, kWidth, height_, pixels_);
    std::ofstream stream(table, std::ios::binary);
    stream << TableJson(page_location);
    // A failed open also leaves the stream in a failed state, so this one check covers it.
    if (!stream)
        throw std::runtime_error("cannot write " + table.string());
}

}  // namespace Tools

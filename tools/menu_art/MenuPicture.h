#pragma once

// One picture of the menus as the menu art tool draws it: where it goes and its pixels. Plain data.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "tools/support/Rgba.h"

namespace Tools {

struct MenuPicture {
    // Relative to the content root ("Covers/default.png").
    std::filesystem::path file;
    int width = 0;
    int height = 0;
    // Bottom row first, width * height entries.
    std::vector<Engine::Color32> pixels;

    // Paints every pixel from a function of its centre, (0, 0) the bottom-left corner and (1, 1)
    // the top-right one, so the same drawing scales to any size.
    template <typename Paint>
    static MenuPicture Draw(std::filesystem::path file, int width, int height, Paint&& paint) {
        MenuPicture picture{std::move(file), width, height, {}};
        picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(width);
                const float v = (static_cast<float>(row) + 0.5f) / static_cast<float>(height);
                picture.pixels.push_back(ToColor32(paint(u, v)));
            }
        }
        return picture;
    }
};

}  // namespace Tools

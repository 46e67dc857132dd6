#pragma once

// A colour of four bytes (red, green, blue, alpha), as vertex colours and textures store it.
// Converting from Color clamps each channel to [0, 1] and rounds channel * 255 half to even, so
// the same float always gives the same byte. A plain value type. Any thread.

#include <cstdint>

#include "engine/math/Color.h"

namespace Engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}

    static Color32 FromColor(Color color);
    // Each byte divided by 255.
    Color ToColor() const;

    // The four bytes in memory order r, g, b, a, read as one little-endian word.
    constexpr std::uint32_t Packed() const {
        return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 |
               static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(a) << 24;
    }

    friend constexpr bool operator==(Color32, Color32) = default;
};

}  // namespace Engine

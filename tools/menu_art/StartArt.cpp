/*
 * Draws the boot logo and the start screen's shapes from signed distances to circles, polygons and
 * rhombi, measured in pixels from the picture's centre. Taking the absolute value of a distance
 * and subtracting a half width turns a filled shape into a line along its edge. Three of the
 * pictures are white with varying alpha, and only the logo has colours of its own.
 */
#include "tools/menu_art/StartArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tools {
namespace {

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Rgba kCyan{0.35f, 0.8f, 1.0f, 1.0f};
constexpr Rgba kViolet{0.62f, 0.45f, 1.0f, 1.0f};

// Distance in pixels from a regular polygon of `sides` with the given circumradius, one corner up.
float RegularPolygon(float x, float y, int sides, float radius) {
    const float sector = 2.0f * std::numbers::pi_v<float> / static_cast<float>(sides);
    const float angle = std::atan2(x, y);
    // Folds the angle to its offset from the nearest multiple of the sector. For six sides 50
    // degrees becomes 80, then 20, then -10. The added 4 pi is a whole number of sectors, so it
    // changes nothing but keeps the argument positive, as fmod would otherwise return a negative
    // remainder.
    const float local =
        std::fmod(angle + sector * 0.5f + 4.0f * std::numbers::pi_v<float>, sector) - sector * 0.5f;
    const float apothem = radius * std::cos(sector * 0.5f);
    // Projects the point on the normal of the nearest side, so the result is 0 along that side and
    // negative within. For six sides and radius 110 the apothem is about 95.3.
    return std::hypot(x, y) * std::cos(local) - apothem;
}

// Distance in pixels from a rhombus centred at the origin with the given half diagonals.
float Rhombus(float x, float y, float half_width, float half_height) {
    // Exactly 0 on the outline but only roughly a distance elsewhere: the vane of 34 by 150 gives
    // -23.8 at its centre. The scaling brings the slope near one per pixel, which the smoothed
    // edges need.
    return (std::fabs(x) / half_width + std::fabs(y) / half_height - 1.0f) *
           std::min(half_width, half_height) * 0.7f;
}

MenuPicture Logo() {
    constexpr int kWidth = 720;
    constexpr int kHeight = 360;
    return MenuPicture::Draw(
        std::filesystem::path("Lumivane") / "Boot" / "logo.png", kWidth, kHeight, [](float u, float v) {
            const float x = (u - 0.5f) * kWidth;
            const float y = (v - 0.5f) * kHeight;
            const float r = std::hypot(x, y);
            const float ring = std::fabs(r - 140.0f) - 5.0f;
            const float vane = Rhombus(x, y, 34.0f, 150.0f);
            const float arm = Rhombus(x, y, 120.0f, 16.0f);
            // The glow follows the three shapes as one. The vane's tips, at 150, stand out beyond
            // the ring's outer edge at 145, while the arm ends at 120, inside it.
            const float emblem = std::min({ring, vane, arm});
            // The glow fades out well inside the picture, so no edge cuts it.
            const float glow = (1.0f - Smooth(0.0f, 30.0f, emblem)) * (1.0f - Smooth(120.0f, 175.0f, r));
            Rgba colour = WithAlpha(kCyan, 0.5f * glow);
            // Runs from 0 at y = -150 through 0.5 at the centre to 1 at y = 150, so the ring and
            // the arm share one gradient.
            const float shade = Clamp01(0.5f + y / 300.0f);
            colour = Over(colour, Lerp(kViolet, kCyan, shade), Cover(ring));
            colour = Over(colour, Lerp(kCyan, kWhite, shade), Cover(arm));
            // Painted last, so the vane crosses over both the arm and the ring.
            return Over(colour, kWhite, Cover(vane));
        });
}

MenuPicture Polygon() {
    constexpr int kSize = 256;
    return MenuPicture::Draw(
        std::filesystem::path("Lumivane") / "Start" / "polygon.png", kSize, kSize, [](float u, float v) {
            const float x = (u - 0.5f) * kSize;
            const float y = (v - 0.5f) * kSize;
            const float outline = std::fabs(RegularPolygon(x, y, 6, 110.0f)) - 4.0f;
            const float core = RegularPolygon(x, y, 6, 70.0f);
            Rgba colour = WithAlpha(kWhite, 0.35f * (1.0f - Smooth(0.0f, 18.0f, outline)));
            colour = Over(colour, WithAlpha(kWhite, 0.25f), Cover(core));
            return Over(colour, kWhite, Cover(outline));
        });
}

MenuPicture Ring() {
    constexpr int kSize = 512;
    return MenuPicture::Draw(std::filesystem::path("Lumivane") / "Start" / "ring.png", kSize, kSize,
                             [](float u, float v) {
                                 const float x = (u - 0.5f) * kSize;
                                 const float y = (v - 0.5f) * kSize;
                                 const float r = std::hypot(x, y);
                                 // A thin ring broken into arcs, so its spin shows.
                                 const float angle = std::atan2(y, x);
                                 // Peaks six times per turn, once every 60 degrees. Only the inner
                                 // circle at 222 pixels is multiplied by it, giving six arcs of
                                 // about 26 degrees with soft ends; the outer circle at 240 stays
                                 // whole.
                                 const float gaps = 0.5f + 0.5f * std::cos(angle * 6.0f);
                                 const float ring = std::fabs(r - 240.0f) - 2.5f;
                                 const float ticks = std::fabs(r - 222.0f) - 1.5f;
                                 Rgba colour = WithAlpha(kWhite, Cover(ring));
                                 return Over(colour, kWhite, Cover(ticks) * Smooth(0.6f, 0.9f, gaps));
                             });
}

MenuPicture Triangle() {
    constexpr int kSize = 128;
    return MenuPicture::Draw(
        std::filesystem::path("Lumivane") / "Start" / "triangle.png", kSize, kSize, [](float u, float v) {
            const float x = (u - 0.5f) * kSize;
            const float y = (v - 0.5f) * kSize;
            const float outline = std::fabs(RegularPolygon(x, y, 3, 56.0f)) - 3.0f;
            // The faint fill ends at the middle of the outline, which is then laid over the fill's
            // edge and hides it.
            Rgba colour = WithAlpha(kWhite, 0.2f * Cover(RegularPolygon(x, y, 3, 56.0f)));
            return Over(colour, kWhite, Cover(outline));
        });
}

}  // namespace

std::vector<MenuPicture> StartArt::Pictures() {
    return {Logo(), Polygon(), Ring(), Triangle()};
}

}  // namespace Tools

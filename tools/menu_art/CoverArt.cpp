/*
 * Paints song covers in two steps: Plan turns a seed into colours, positions and sizes, and Paint
 * computes the colour of one point from that plan alone. Lengths in a plan are fractions of the
 * cover's side, so only the ring edges need the pixel size. The default cover takes the same path
 * with saturation 0, and a thumbnail is computed from a finished cover's pixels instead of being
 * painted again.
 */
#include "tools/menu_art/CoverArt.h"

#include <array>
#include <cmath>

#include "tools/content_gen/Noise.h"

namespace Tools {
namespace {

// Hue in turns, saturation and value from 0 to 1.
Rgba FromHsv(float hue, float saturation, float value) {
    // Only the fraction of the hue counts, so callers may add an offset without wrapping: 1.15 is
    // the same hue as 0.15. A hue of 0.5 at full saturation and value gives h = 3, p = 0 and q =
    // 1, which is cyan.
    const float h = (hue - std::floor(hue)) * 6.0f;
    const float f = h - std::floor(h);
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - saturation * f);
    const float t = value * (1.0f - saturation * (1.0f - f));
    // The remainder catches h = 6, which rounding can produce from a tiny negative hue.
    switch (static_cast<int>(h) % 6) {
        case 0:
            return {value, t, p, 1.0f};
        case 1:
            return {q, value, p, 1.0f};
        case 2:
            return {p, value, t, 1.0f};
        case 3:
            return {p, q, value, 1.0f};
        case 4:
            return {t, p, value, 1.0f};
        default:
            return {value, p, q, 1.0f};
    }
}

struct Disc {
    float x, y, radius, alpha;
};

// The width is measured from the ring's middle line to either edge, so the drawn band is twice as
// wide.
struct Ring {
    float radius, width, alpha;
};

// What a cover is drawn from; the default cover has no saturation.
struct CoverPlan {
    float hue = 0.0f;
    float saturation = 0.0f;
    float centre_x = 0.5f;
    float centre_y = 0.5f;
    std::array<Disc, 9> discs{};
    std::array<Ring, 4> rings{};
};

CoverPlan Plan(std::uint32_t seed, float saturation) {
    // The seed arithmetic is unsigned and wraps. The order of the draws below is part of the
    // picture: adding, removing or moving one changes what the later ones receive, and with it
    // every cover.
    Noise noise(seed * 0x2545F491u + 0x1234567u);
    CoverPlan plan;
    plan.hue = static_cast<float>(noise.Next01());
    plan.saturation = saturation;
    plan.centre_x = 0.3f + 0.4f * static_cast<float>(noise.Next01());
    plan.centre_y = 0.3f + 0.4f * static_cast<float>(noise.Next01());
    for (Disc& disc : plan.discs) {
        // Braces evaluate their entries from left to right, so the order of these four draws is
        // fixed.
        disc = {static_cast<float>(noise.Next01()), static_cast<float>(noise.Next01()),
                0.04f + 0.12f * static_cast<float>(noise.Next01()),
                0.15f + 0.35f * static_cast<float>(noise.Next01())};
    }
    float radius = 0.08f;
    for (Ring& ring : plan.rings) {
        // The radius accumulates, so each ring lies outside the one before it. A first draw of 0.5
        // puts the first ring at 0.08 + 0.05 + 0.05 = 0.18.
        radius += 0.05f + 0.1f * static_cast<float>(noise.Next01());
        ring = {radius, 0.006f + 0.02f * static_cast<float>(noise.Next01()),
                0.35f + 0.5f * static_cast<float>(noise.Next01())};
    }
    return plan;
}

Rgba Paint(const CoverPlan& plan, float u, float v) {
    // With saturation 0, FromHsv returns its value in all three channels whatever the hue, so the
    // offsets here and below have no effect on the default cover.
    const Rgba top = FromHsv(plan.hue, plan.saturation * 0.7f, 0.55f);
    const Rgba bottom = FromHsv(plan.hue + 0.15f, plan.saturation, 0.18f);
    Rgba colour = Lerp(bottom, top, Smooth(0.0f, 1.0f, v));
    const Rgba light = FromHsv(plan.hue + 0.5f, plan.saturation * 0.35f, 1.0f);
    for (const Disc& disc : plan.discs) {
        const float d = std::hypot(u - disc.x, v - disc.y) / disc.radius;
        // Full strength up to 0.6 of the radius, then a soft fade that ends at the rim.
        colour = Over(colour, light, disc.alpha * (1.0f - Smooth(0.6f, 1.0f, d)));
    }
    const float r = std::hypot(u - plan.centre_x, v - plan.centre_y);
    const Rgba ring_colour = FromHsv(plan.hue + 0.08f, plan.saturation * 0.5f, 1.0f);
    for (const Ring& ring : plan.rings) {
        // The anti-aliasing width is one pixel of the cover.
        const float off = std::fabs(r - ring.radius) - ring.width;
        colour = Over(colour, ring_colour, ring.alpha * Clamp01(0.5f - off * CoverArt::kCoverSize));
    }
    // A bright core at the rings' centre.
    colour = Over(colour, ring_colour, 0.9f * (1.0f - Smooth(0.0f, 0.05f, r)));
    // Leaves the middle untouched up to 0.45 from the centre. The corners lie at about 0.71, just
    // short of the full darkening at 0.75.
    const float vignette = 1.0f - 0.45f * Smooth(0.45f, 0.75f, std::hypot(u - 0.5f, v - 0.5f));
    return {colour.r * vignette, colour.g * vignette, colour.b * vignette, 1.0f};
}

MenuPicture Draw(std::filesystem::path file, const CoverPlan& plan) {
    // Capturing the plan by reference works because the pixels are all painted before this call
    // returns.
    return MenuPicture::Draw(std::move(file), CoverArt::kCoverSize, CoverArt::kCoverSize,
                             [&](float u, float v) { return Paint(plan, u, v); });
}

}  // namespace

MenuPicture CoverArt::Cover(const std::string& stem, std::uint32_t seed) {
    return Draw(std::filesystem::path("Covers") / (stem + ".png"), Plan(seed, 0.75f));
}

MenuPicture CoverArt::DefaultCover() {
    // Seed 0 still sets the positions, so a song with seed 0 gets this layout in colour.
    return Draw(std::filesystem::path("Covers") / "default.png", Plan(0u, 0.0f));
}

// The cover must be at least kCoverSize pixels wide and high, since the loops read that area
// without checking.
MenuPicture CoverArt::Thumbnail(const MenuPicture& cover) {
    constexpr int kBlock = kCoverSize / kThumbnailSize;
    std::filesystem::path file = cover.file;
    file.replace_filename(cover.file.stem().string() + "-thumbnail.png");
    MenuPicture thumbnail{std::move(file), kThumbnailSize, kThumbnailSize, {}};
    thumbnail.pixels.reserve(static_cast<std::size_t>(kThumbnailSize) * kThumbnailSize);
    for (int row = 0; row < kThumbnailSize; ++row) {
        for (int column = 0; column < kThumbnailSize; ++column) {
            std::array<int, 4> sum{};
            for (int y = 0; y < kBlock; ++y) {
                for (int x = 0; x < kBlock; ++x) {
                    // Thumbnail pixel (column 3, row 1) with x = 1 and y = 2 reads cover column 13
                    // of row 6. Both pictures store the bottom row first, so nothing is flipped.
                    const Engine::Color32& p =
                        cover.pixels[static_cast<std::size_t>(row * kBlock + y) * cover.width +
                                     column * kBlock + x];
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            }
            const auto average = [](int total) {
                // Adding half the block's 16 pixels rounds to nearest: a sum of 40 gives 48 / 16 =
                // 3. The largest sum, 4080, gives 255 and fits the byte.
                return static_cast<std::uint8_t>((total + kBlock * kBlock / 2) / (kBlock * kBlock));
            };
            thumbnail.pixels.push_back({average(sum[0]), average(sum[1]), average(sum[2]), average(sum[3])});
        }
    }
    return thumbnail;
}

}  // namespace Tools

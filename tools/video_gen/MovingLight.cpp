/*
 * Draws one picture of the clip from its frame number alone. Shade adds the glow of each moving
 * light to a dark base colour at a point given in fractions of the picture. Render calls it once
 * per pixel, writes luma straight away and keeps the clipped colours, from which a second pass
 * averages 2x2 blocks into the chroma planes.
 */
#include "tools/video_gen/MovingLight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Tools {
namespace {

struct Light {
    double red, green, blue;
    // Whole turns over the clip on each axis keep every path closed.
    int turns_x, turns_y;
    // In radians, added whole to the horizontal angle and halved for the vertical one.
    double phase;
    // Distance, in picture heights, at which the glow has fallen to 1/e of its centre value.
    double radius;
};

constexpr std::array<Light, 3> kLights{{
    {1.00, 0.55, 0.20, 1, 2, 0.0, 0.22},
    {0.25, 0.65, 1.00, 2, 1, 1.7, 0.28},
    {0.85, 0.30, 0.95, 1, 1, 3.9, 0.18},
}};

struct Rgb {
    double r, g, b;
};

Rgb Shade(double x, double y, int frame) {
    // Runs from 0 to 119/120; frame 120 would equal frame 0, so the loop shows no picture twice.
    const double t = static_cast<double>(frame) / MovingLight::kFrameCount;
    Rgb colour{0.03, 0.04, 0.10};
    for (const Light& light : kLights) {
        const double angle = 2.0 * std::numbers::pi * t;
        const double cx = 0.5 + 0.32 * std::sin(light.turns_x * angle + light.phase);
        const double cy = 0.5 + 0.30 * std::cos(light.turns_y * angle + light.phase * 0.5);
        // Distances in units of the picture's height, so the lights stay round.
        const double dx = (x - cx) * MovingLight::kWidth / MovingLight::kHeight;
        const double dy = y - cy;
        const double glow = std::exp(-(dx * dx + dy * dy) / (light.radius * light.radius));
        colour.r += light.red * glow;
        colour.g += light.green * glow;
        colour.b += light.blue * glow;
    }
    return colour;
}

std::uint8_t Byte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

MovingLight::Planes MovingLight::Render(int frame) {
    Planes planes;
    planes.y.resize(static_cast<std::size_t>(kWidth) * kHeight);
    planes.u.resize(static_cast<std::size_t>(kWidth / 2) * (kHeight / 2));
    planes.v.resize(planes.u.size());
    std::vector<Rgb> row_colours(static_cast<std::size_t>(kWidth) * kHeight);
    for (int py = 0; py < kHeight; ++py) {
        for (int px = 0; px < kWidth; ++px) {
            const Rgb c = Shade((px + 0.5) / kWidth, (py + 0.5) / kHeight, frame);
            // Overlapping lights can add up to more than 1, so the colour is clipped before
            // conversion: white gives luma 235, the top of the limited range.
            const double r = std::min(c.r, 1.0), g = std::min(c.g, 1.0), b = std::min(c.b, 1.0);
            row_colours[static_cast<std::size_t>(py) * kWidth + px] = {r, g, b};
            planes.y[static_cast<std::size_t>(py) * kWidth + px] =
                Byte(16.0 + 65.481 * r + 128.553 * g + 24.966 * b);
        }
    }
    for (int py = 0; py < kHeight / 2; ++py) {
        for (int px = 0; px < kWidth / 2; ++px) {
            Rgb sum{0, 0, 0};
            // k walks the block by rows: k = 3 gives row 2 * py + 1 and column 2 * px + 1.
            for (int k = 0; k < 4; ++k) {
                const Rgb& c =
                    row_colours[static_cast<std::size_t>(2 * py + k / 2) * kWidth + 2 * px + k % 2];
                sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
            }
            const std::size_t i = static_cast<std::size_t>(py) * (kWidth / 2) + px;
            // The weights of each chroma line sum to zero, so any grey gives exactly 128; pure
            // blue gives u = 240.
            planes.u[i] = Byte(128.0 - 37.797 * sum.r - 74.203 * sum.g + 112.0 * sum.b);
            planes.v[i] = Byte(128.0 + 112.0 * sum.r - 93.786 * sum.g - 18.214 * sum.b);
        }
    }
    return planes;
}

}  // namespace Tools

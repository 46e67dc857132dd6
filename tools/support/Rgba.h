#pragma once

// A straight-alpha colour in floats and the few operations the content tools paint with: clamping,
// smooth steps, anti-aliased coverage of a signed distance, a rounded box's distance, "over"
// compositing and the conversion to 8-bit pixels. Pure functions, so every build paints the same
// bytes; any thread.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/Color32.h"

namespace Tools {

struct Rgba {
    float r, g, b, a;
};

inline float Clamp01(float x) {
    return std::clamp(x, 0.0f, 1.0f);
}

inline float Smooth(float edge0, float edge1, float x) {
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Signed distance in pixels from a rounded box centred at the origin.
inline float RoundedBox(float x, float y, float half_width, float half_height, float radius) {
    const float qx = std::fabs(x) - half_width + radius;
    const float qy = std::fabs(y) - half_height + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Anti-aliased coverage of a shape from its signed distance in pixels.
inline float Cover(float distance) {
    return Clamp01(0.5f - distance);
}

// Straight-alpha "over" of a colour with the given coverage.
inline Rgba Over(Rgba below, Rgba above, float coverage) {
    const float a = above.a * coverage;
    const float out = a + below.a * (1.0f - a);
    if (out <= 0.0f)
        return {0.0f, 0.0f, 0.0f, 0.0f};
    const auto mix = [&](float top, float bottom) { return (top * a + bottom * below.a * (1.0f - a)) / out; };
    return {mix(above.r, below.r), mix(above.g, below.g), mix(above.b, below.b), out};
}

inline Rgba WithAlpha(Rgba colour, float alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

inline Rgba Lerp(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Engine::Color32 ToColor32(Rgba colour) {
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    return {byte(colour.r), byte(colour.g), byte(colour.b), byte(colour.a)};
}

}  // namespace Tools

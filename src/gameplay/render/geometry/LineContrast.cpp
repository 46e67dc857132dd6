/*
 * Chooses a grey by luminance contrast. Grey flattens the track over the base colour, blends both
 * extreme greys over that background as the line would be drawn, and compares the resulting
 * ratios. If the better one exceeds 2, a bisection softens it until the blended line, not the grey
 * itself, reaches the target.
 */
#include "gameplay/render/geometry/LineContrast.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Render {

namespace {

// The sRGB decoding curve: the luminance weights hold for linear light, so each channel is decoded
// first.
float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// Gives the same result in either argument order; the 0.05 keeps a black colour from dividing by
// zero.
float Ratio(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

}  // namespace

float LineContrast::Luminance(Engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float LineContrast::Grey(Engine::Color track_color, Engine::Color base_color, float line_alpha) {
    const float t = Engine::Mathf::Clamp01(track_color.a);
    const Engine::Color background{base_color.r + (track_color.r - base_color.r) * t,
                                   base_color.g + (track_color.g - base_color.g) * t,
                                   base_color.b + (track_color.b - base_color.b) * t, 1.0f};
    const float background_luminance = Luminance(background);
    const auto blended = [&](float grey) {
        const auto over = [&](float channel) { return grey * line_alpha + channel * (1.0f - line_alpha); };
        return Luminance({over(background.r), over(background.g), over(background.b), 1.0f});
    };
    const float light_luminance = blended(kLightGrey);
    const float light_ratio = Ratio(light_luminance, background_luminance);
    const float dark_ratio = Ratio(blended(kDarkGrey), background_luminance);
    const bool light_better = light_ratio >= dark_ratio;
    if (light_ratio <= 2.0f && dark_ratio <= 2.0f) {
        return light_better ? kLightGrey : kDarkGrey;
    }
    // The better grey stands out more than needed: find the grey that gives a ratio of exactly 2 on
    // its side of the background.
    const float target = light_better ? (background_luminance + 0.05f) * 2.0f - 0.05f
                                      : (background_luminance + 0.05f) * 0.5f - 0.05f;
    // With a positive line alpha the blended luminance rises with the grey, so one bisection
    // serves both sides. Twelve steps narrow the range of 173/255 to under 0.0002.
    float low = kDarkGrey;
    float high = kLightGrey;
    for (int step = 0; step < 12; ++step) {
        const float middle = (low + high) * 0.5f;
        if (blended(middle) < target) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return (low + high) * 0.5f;
}

}  // namespace Lumivane::Gameplay::Render

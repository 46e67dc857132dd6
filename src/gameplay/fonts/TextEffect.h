#pragma once

// Glow, outline and underlay of a signed-distance-field label. A plain value that serves as a
// dictionary key: equality compares every field exactly and the hash combines them all. Any
// thread.

#include <cstddef>
#include <functional>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Lumivane::Fonts {

struct TextEffect {
    Engine::Color glowColor;  // Glow is on when its alpha is above 0.
    float glowOffset = 0.0f;
    float glowInner = 0.0f;
    float glowOuter = 0.0f;
    float glowPower = 0.0f;
    Engine::Color outlineColor;
    float outlineWidth = 0.0f;    // Outline is on when above 0.
    Engine::Color underlayColor;  // Underlay is on when its alpha is above 0.
    Engine::Vector2 underlayOffset;
    float underlayDilate = 0.0f;
    float underlaySoftness = 0.0f;

    // Every field zero.
    static constexpr TextEffect None() { return {}; }

    // A glow alone; outline and underlay stay off.
    static constexpr TextEffect Glow(Engine::Color color,
                                     float outer,
                                     float power,
                                     float inner,
                                     float offset) {
        TextEffect effect;
        effect.glowColor = color;
        effect.glowOuter = outer;
        effect.glowPower = power;
        effect.glowInner = inner;
        effect.glowOffset = offset;
        return effect;
    }

    constexpr bool HasGlow() const { return glowColor.a > 0.0f; }
    constexpr bool HasOutline() const { return outlineWidth > 0.0f; }
    constexpr bool HasUnderlay() const { return underlayColor.a > 0.0f; }
    constexpr bool IsNone() const { return !HasGlow() && !HasOutline() && !HasUnderlay(); }

    friend constexpr bool operator==(const TextEffect&, const TextEffect&) = default;
};

}  // namespace Lumivane::Fonts

template <>
struct std::hash<Lumivane::Fonts::TextEffect> {
    std::size_t operator()(const Lumivane::Fonts::TextEffect& effect) const noexcept {
        std::size_t seed = 0;
        const auto mix = [&seed](float value) {
            seed ^= std::hash<float>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        };
        const auto mix_color = [&mix](const Engine::Color& color) {
            mix(color.r);
            mix(color.g);
            mix(color.b);
            mix(color.a);
        };
        mix_color(effect.glowColor);
        mix(effect.glowOffset);
        mix(effect.glowInner);
        mix(effect.glowOuter);
        mix(effect.glowPower);
        mix_color(effect.outlineColor);
        mix(effect.outlineWidth);
        mix_color(effect.underlayColor);
        mix(effect.underlayOffset.x);
        mix(effect.underlayOffset.y);
        mix(effect.underlayDilate);
        mix(effect.underlaySoftness);
        return seed;
    }
};

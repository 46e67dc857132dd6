#pragma once

// Glow, outline and underlay of a signed-distance-field label. A plain value that serves as a
// dictionary key: equality compares every field exactly, except that NaN equals NaN so that an
// effect always finds itself again, and the hash combines them all, with -0 hashed as 0 and every
// NaN alike so that equal effects hash alike. Any thread.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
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

    friend bool operator==(const TextEffect& a, const TextEffect& b) {
        return Same(a.glowColor, b.glowColor) && Same(a.glowOffset, b.glowOffset) &&
               Same(a.glowInner, b.glowInner) && Same(a.glowOuter, b.glowOuter) &&
               Same(a.glowPower, b.glowPower) && Same(a.outlineColor, b.outlineColor) &&
               Same(a.outlineWidth, b.outlineWidth) && Same(a.underlayColor, b.underlayColor) &&
               Same(a.underlayOffset.x, b.underlayOffset.x) && Same(a.underlayOffset.y, b.underlayOffset.y) &&
               Same(a.underlayDilate, b.underlayDilate) && Same(a.underlaySoftness, b.underlaySoftness);
    }

    // The bits the hash reads: equal floats (0 and -0 too) and all NaNs give the same bits.
    static std::uint32_t HashBits(float value) {
        if (std::isnan(value)) {
            return 0x7fc00000u;
        }
        return value == 0.0f ? 0u : std::bit_cast<std::uint32_t>(value);
    }

  private:
    static bool Same(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
    static bool Same(const Engine::Color& a, const Engine::Color& b) {
        return Same(a.r, b.r) && Same(a.g, b.g) && Same(a.b, b.b) && Same(a.a, b.a);
    }
};

}  // namespace Lumivane::Fonts

template <>
struct std::hash<Lumivane::Fonts::TextEffect> {
    std::size_t operator()(const Lumivane::Fonts::TextEffect& effect) const noexcept {
        std::size_t seed = 0;
        const auto mix = [&seed](float value) {
            seed ^= std::hash<std::uint32_t>{}(Lumivane::Fonts::TextEffect::HashBits(value)) +
                    0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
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

/*
 * Gives the banner's animated values as functions of time in seconds. Nothing is stored, so times
 * may be asked for in any order. Values come either from key tables, read by Lerp as straight
 * lines or by Hold as steps, or from ramps that clamp time to 0..1 and ease it. The cursor types
 * until 1.125, the words travel until 2.283 and settle by 2.658; the plate and cover start near
 * 4.1, and the collapse ends at 5.125.
 */
#include "gameplay/clear/ClearTimeline.h"

#include <array>

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Clear {
namespace {

using Key = ClearTimeline::Key;

constexpr std::array<Key, 5> kCursorPath{{{0.375f, 815.3125f},
                                          {0.491667f, 883.1875f},
                                          {0.591667f, 980.3125f},
                                          {0.691667f, 1061.6875f},
                                          {0.791667f, 1139.6875f}}};
constexpr std::array<Key, 8> kCursorBlink{{{0.0f, 0.0f},
                                           {0.375f, 1.0f},
                                           {0.537f, 0.0f},
                                           {0.7f, 1.0f},
                                           {0.863f, 0.0f},
                                           {1.025f, 1.0f},
                                           {1.125f, 1.0f},
                                           {1.225f, 0.0f}}};
constexpr std::array<Key, 5> kRevealLift{
    {{0.0f, -357.4f}, {0.491667f, -257.5f}, {0.591667f, -160.4f}, {0.691667f, -79.0f}, {0.791667f, -1.0f}}};
constexpr std::array<Key, 11> kRevealCurve{{{0.0f, 0.0f},
                                            {0.25f, 0.01f},
                                            {0.28f, 0.146f},
                                            {0.317f, 0.342f},
                                            {0.375f, 0.538f},
                                            {0.432f, 0.658f},
                                            {0.489f, 0.756f},
                                            {0.576f, 0.876f},
                                            {0.662f, 0.974f},
                                            {0.807f, 0.992f},
                                            {1.0f, 1.0f}}};
constexpr std::array<Key, 6> kShapeFlicker{
    {{4.525f, 1.0f}, {4.675f, 0.0f}, {4.735f, 1.0f}, {4.855f, 0.0f}, {4.915f, 1.0f}, {5.02f, 0.0f}}};
constexpr std::array<Key, 6> kCoverFlicker{
    {{4.542f, 1.0f}, {4.692f, 0.0f}, {4.752f, 1.0f}, {4.872f, 0.0f}, {4.932f, 1.0f}, {5.037f, 0.0f}}};

// The flicker tables are read one frame late so that the flicker lines up with the cover bar.
constexpr float kFlickerLag = 0.075f;

float Clamp01(float x) {
    return Engine::Mathf::Clamp01(x);
}

float SmoothStep01(float x) {
    const float c = Clamp01(x);
    return c * c * (3.0f - 2.0f * c);
}

// The inner control points sit at x = a and x = 1 - b. Both arguments must lie in 0..1, so that x
// never falls as m grows and the bisection finds one answer.
float BezierX(float m, float a, float b) {
    const float u = 1.0f - m;
    return 3.0f * u * u * m * a + 3.0f * u * m * m * (1.0f - b) + m * m * m;
}

}  // namespace

// Finds the curve parameter for x by 16 halvings, then reads y from control heights 0 and 1. With
// a = 0 and b = 1, x is m cubed, so x = 0.125 gives m = 0.5 and y = 0.5: a fast start. Inputs at
// or beyond the ends come back unchanged, so callers clamp.
float ClearTimeline::Bezier(float x, float a, float b) {
    if (!(x > 0.0f) || x >= 1.0f)
        return x;
    float low = 0.0f;
    float high = 1.0f;
    for (int step = 0; step < 16; ++step) {
        const float mid = 0.5f * (low + high);
        if (BezierX(mid, a, b) < x)
            low = mid;
        else
            high = mid;
    }
    const float m = 0.5f * (low + high);
    return m * m * (3.0f - 2.0f * m);
}

float ClearTimeline::Lerp(std::span<const Key> keys, float t) {
    if (keys.empty())
        return 0.0f;
    if (t <= keys.front().time)
        return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Keys must be in time order. Getting here means t is at or after the previous key and
        // before this one, so the divisor is above zero even if two keys share a time.
        if (t < keys[i].time) {
            const Key& from = keys[i - 1];
            const Key& to = keys[i];
            return from.value + (to.value - from.value) * (t - from.time) / (to.time - from.time);
        }
    }
    return keys.back().value;
}

float ClearTimeline::Hold(std::span<const Key> keys, float t) {
    if (keys.empty())
        return 0.0f;
    // Before the first key its value already holds; a key takes effect exactly at its time.
    float value = keys.front().value;
    for (std::size_t i = 1; i < keys.size() && keys[i].time <= t; ++i)
        value = keys[i].value;
    return value;
}

float ClearTimeline::RaysPulse(float t) {
    // Rises from 1.35 to 1.55, stays at 1 until 1.7 and is gone at 2.1.
    return SmoothStep01((t - 1.35f) / 0.2f) * (1.0f - SmoothStep01((t - 1.7f) / 0.4f));
}

float ClearTimeline::GlowRamp(float t) {
    return Clamp01((t - 4.725f) / 0.4f);
}

float ClearTimeline::Collapse(float t) {
    // Shrinks from 1 to 0.02; at 4.775 the ramp is 0.125, which eases to 0.5 and gives 0.51.
    return 1.0f - 0.98f * Clamp01(Bezier(GlowRamp(t), 0.0f, 1.0f));
}

float ClearTimeline::WordProgress(float t) {
    return Bezier(Clamp01((t - 1.125f) / 1.158f), 0.0f, 1.0f);
}

float ClearTimeline::RevealProgress(float t) {
    return Lerp(kRevealCurve, Clamp01((t - 1.125f) / 1.158f));
}

float ClearTimeline::Settle(float t, float settled_scale) {
    // These handles make a slow start: half of the change is reached only after about 86% of the
    // 0.313 seconds.
    return 1.0f + (settled_scale - 1.0f) * Clamp01(Bezier(Clamp01((t - 2.345f) / 0.313f), 1.0f, 0.03f));
}

float ClearTimeline::ShapeFade(float t) {
    return Bezier(Clamp01(2.0f * (t - 4.075f)), 0.0f, 1.0f);
}

float ClearTimeline::ShapeFlicker(float t) {
    return t < 4.075f ? 0.0f : Hold(kShapeFlicker, t - kFlickerLag);
}

float ClearTimeline::CoverX(float t) {
    return -448.961f + 448.961f * Clamp01(Bezier(Clamp01((t - 4.096f) / 0.412f), 0.0f, 1.0f));
}

float ClearTimeline::CoverWidth(float t) {
    // Width grows by twice what CoverX moves, so the bar's left edge stays near -450 while the
    // right one sweeps across.
    return 2.0f + 897.922f * Clamp01(Bezier(Clamp01((t - 4.092f) / 0.412f), 0.0f, 1.0f));
}

float ClearTimeline::CoverFlicker(float t) {
    return t < 4.095f ? 0.0f : Hold(kCoverFlicker, t - kFlickerLag);
}

float ClearTimeline::CursorX(float t) {
    return Lerp(kCursorPath, t) - 960.0f;
}

float ClearTimeline::CursorBlink(float t) {
    return t < 1.125f ? Hold(kCursorBlink, t) : 0.0f;
}

float ClearTimeline::RevealLift(float t) {
    // The offset lines the steps up with the cursor's path: at 0.491667 both this and CursorX give
    // -76.8125. The cursor glides between keys while the letters appear in jumps.
    return Hold(kRevealLift, t) + 180.6875f;
}

float ClearTimeline::RaySweepX(float t) {
    if (t < 1.125f)
        return -832.0f;
    if (t > 1.913f)
        return 862.067f;
    // Starts at -832 and meets 862.067 at 1.913, so the sweep has no jump at either end.
    return -832.0f + 1694.067f * (t - 1.125f) / 0.788f;
}

}  // namespace Lumivane::Gameplay::Clear

/*
 * Samples the banner's timeline at one moment and packs the results into the vectors the source
 * pass reads, then decides whether that pass has to run again. Prepare must come first for each
 * style, since it derives the word offsets and glitch margin that Update uses. Update fills one
 * set to send and a second with the frame counter and idle glitch clock blanked; only the second
 * is compared with the previous call. The content range is part of both, so a moved edge also
 * counts as a change.
 */
#include "gameplay/clear/ClearSourceInputs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Mathf.h"
#include "gameplay/clear/ClearTimeline.h"

namespace Lumivane::Gameplay::Clear {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The glitch's own clock runs ahead of the timeline by the default start delay; it moves the
// source only between these two of its times.
constexpr float kGlitchLead = 0.708333f;
constexpr float kGlitchFrom = 1.9f;
constexpr float kGlitchUntil = 2.8f;
// Displacement of 10 shifts the shape by up to this many pixels.
constexpr float kDisplacementReach = 32.125492f;
constexpr float kFlickerHalfWidth = 486.461f;
// Half of the 20 pixel cursor plus the half pixel over which its edge fades.
constexpr float kCursorHalfWidth = 10.5f;
constexpr float kUnbounded = 1e6f;

// The comparison is exact, so the smallest step in an animated value causes a redraw. A NaN
// differs from itself and would cause one on each call.
bool operator!=(const Engine::Vector4& a, const Engine::Vector4& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
}

}  // namespace

void ClearSourceInputs::Prepare(const ClearBannerLayout& layout, const GameplayClearStyle& style) {
    layout_ = layout;
    const float x1 = layout.first.x + 0.5f * layout.first.width;
    const float x2 = layout.second.x + 0.5f * layout.second.width;
    // The bounds include the margin, 4 pixels a side. For words at 0..380 and 420..800 the first
    // word's offsets are -194 and 210 from its centre at 190, and the second's are -210 and 194
    // from 610.
    first_offset_low_ = layout.center_x - 0.5f * layout.width - x1;
    first_offset_high_ = layout.split_x - x1;
    second_offset_low_ = layout.split_x - x2;
    second_offset_high_ = layout.center_x + 0.5f * layout.width - x2;
    margin_ = style.displacement * kDisplacementReach / 10.0f;
    has_recorded_ = false;
}

// Styles give canvas positions from the top left with y down; the result is centred with y up, so
// (1200, 500) becomes (240, 40). Progress outside 0..1 is held at the ends.
Engine::Vector4 ClearSourceInputs::WordPositions(const GameplayClearStyle& style, float p) {
    const float c = Engine::Mathf::Clamp01(p);
    const Engine::Vector2 start = GameplayClearStyle::kPrefixStart;
    const float first_x = start.x + (style.prefixEnd.x - start.x) * c;
    const float first_y = start.y + (style.prefixEnd.y - start.y) * c;
    const float second_x = style.suffixStart.x + (style.suffixEnd.x - style.suffixStart.x) * c;
    const float second_y = style.suffixStart.y + (style.suffixEnd.y - style.suffixStart.y) * c;
    return {first_x - 960.0f, 540.0f - first_y, second_x - 960.0f, 540.0f - second_y};
}

bool ClearSourceInputs::Update(const GameplayClearStyle& style, float t, bool cache_source) {
    using T = ClearTimeline;
    const float rays = T::RaysPulse(t);
    const float settle = T::Settle(t, style.settledScale);
    const float qw = layout_.qw;
    const float w = layout_.w;
    const float reveal = Engine::Mathf::Clamp01(T::RevealProgress(t));
    const float glitch_time = t + kGlitchLead;
    // In timeline time the glitch runs from about 1.192 to 2.092; the window stays open one frame
    // longer, so the first frame after it is still recorded with its own time.
    const bool glitch_moves = glitch_time >= kGlitchFrom && glitch_time - kFrame < kGlitchUntil;

    // Each slot must be assigned below, because the whole array is copied and compared.
    Values sent;
    sent[kWords] = WordPositions(style, T::WordProgress(t));
    // The trail is computed from t and not remembered, so jumping to a time gives the same picture
    // as playing up to it.
    sent[kPreviousWords] = WordPositions(style, T::WordProgress(t - kFrame));
    sent[kShape] = {settle, t < T::kShapeOffAt ? 1.0f : 0.0f, T::ShapeFade(t), T::ShapeFlicker(t)};
    sent[kCover] = {T::CoverX(t), T::CoverWidth(t), T::CoverFlicker(t), 0.0f};
    sent[kCursor] = {T::CursorX(t) * qw, T::CursorBlink(t), 20.0f, 68.0f};
    // Both edges travel from the second word's right side to its left. With w = 400 they go from
    // (200, 276), where nothing shows, to (-223, -200), where the whole word does.
    sent[kReveal] = {0.5f * w - (w + 23.0f) * reveal, 0.5f * w + 76.0f - (w + 76.0f) * reveal,
                     T::RevealLift(t) * qw, 0.0f};
    sent[kDisplacement] = {std::floor(60.0f * t), style.displacement / 10.0f, glitch_time, rays};
    sent[kContentX] = ContentRange(style, t, settle, cache_source);

    Values recorded = sent;
    recorded[kDisplacement] = {0.0f, style.displacement / 10.0f, glitch_moves ? glitch_time : 0.0f, rays};

    bool changed = !has_recorded_;
    for (int slot = 0; slot < kSlotCount && !changed; ++slot)
        changed = recorded[slot] != recorded_[slot];
    sent_ = sent;
    recorded_ = recorded;
    has_recorded_ = true;
    return changed;
}

Engine::Vector4 ClearSourceInputs::ContentRange(const GameplayClearStyle& style,
                                                float t,
                                                float settle,
                                                bool cache_source) const {
    using T = ClearTimeline;
    if (!cache_source)
        return {-kUnbounded, kUnbounded, 0.0f, 0.0f};
    // Infinities the wrong way round let the first visible part set both ends.
    float low = std::numeric_limits<float>::infinity();
    float high = -std::numeric_limits<float>::infinity();
    if (t < T::kShapeOffAt) {
        const Engine::Vector4 now = WordPositions(style, T::WordProgress(t));
        const Engine::Vector4 before = WordPositions(style, T::WordProgress(t - kFrame));
        // Both the current and the previous position count, since the pass draws the trail as
        // well.
        low = settle * std::min(std::min(now.x, before.x) + first_offset_low_ - margin_,
                                std::min(now.z, before.z) + second_offset_low_ - margin_);
        high = settle * std::max(std::max(now.x, before.x) + first_offset_high_ + margin_,
                                 std::max(now.z, before.z) + second_offset_high_ + margin_);
    }
    if (T::CursorBlink(t) > 0.0f) {
        const float cursor = T::CursorX(t) * layout_.qw;
        low = std::min(low, cursor - kCursorHalfWidth);
        high = std::max(high, cursor + kCursorHalfWidth);
    }
    if (T::ShapeFlicker(t) > 0.0f) {
        low = std::min(low, -kFlickerHalfWidth * settle);
        high = std::max(high, kFlickerHalfWidth * settle);
    }
    if (T::CoverFlicker(t) > 0.0f) {
        const float half = T::CoverWidth(t) / 2.0f + 0.5f;
        low = std::min(low, settle * (T::CoverX(t) - half));
        high = std::max(high, settle * (T::CoverX(t) + half));
    }
    // With nothing visible the range is inverted, so each pixel fails the shader's test and is
    // written as zero.
    if (low > high)
        return {kUnbounded, -kUnbounded, 0.0f, 0.0f};
    return {low - 2.0f, high + 2.0f, 0.0f, 0.0f};
}

}  // namespace Lumivane::Gameplay::Clear

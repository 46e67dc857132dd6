#pragma once
// The clear banner's motion as pure functions of timeline time t (seconds from the banner's start,
// after the start delay and at its playback speed): word travel, typing cursor, reveal, light rays,
// cover bar, collapse and glow ramp. Stateless; any thread.
#include <span>

namespace Lumivane::Gameplay::Clear {

class ClearTimeline {
  public:
    struct Key {
        float time;
        float value;
    };

    // Length of the timeline in seconds; the banner is visible on [kVisibleFrom, kLength).
    static constexpr float kLength = 5.125f;
    static constexpr float kVisibleFrom = 0.375f;
    // The shape is drawn until this time; afterwards only the cover bar and glow remain.
    static constexpr float kShapeOffAt = 4.505f;

    // Eased progress of a cubic Bezier curve with x-control points a and 1 - b, solved for x by
    // bisection; x itself outside (0, 1).
    static float Bezier(float x, float a, float b);
    // Linear between the keys around t, clamped to the first and last value.
    static float Lerp(std::span<const Key> keys, float t);
    // The value of the last key at or before t; the first value before the second key.
    static float Hold(std::span<const Key> keys, float t);

    static float RaysPulse(float t);
    static float GlowRamp(float t);
    static float Collapse(float t);
    static float WordProgress(float t);
    static float RevealProgress(float t);
    static float Settle(float t, float settled_scale);
    static float ShapeFade(float t);
    static float ShapeFlicker(float t);
    static float CoverX(float t);
    static float CoverWidth(float t);
    static float CoverFlicker(float t);
    static float CursorX(float t);
    static float CursorBlink(float t);
    static float RevealLift(float t);
    static float RaySweepX(float t);
};

}  // namespace Lumivane::Gameplay::Clear

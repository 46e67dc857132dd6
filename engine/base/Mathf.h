#pragma once

// Scalar math in single precision where the game computes in float: approximate equality with the
// game's own tolerance, clamping, interpolation, smoothing, wrapping, rounding half to even and the
// quantisation of colour channels to bytes. Only pure functions, so any thread.

#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

class Mathf {
  public:
    // The smallest positive subnormal float; 8 of it is the absolute floor of Approximately.
    static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float kPi = 3.14159265358979323846f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // |a - b| < max(1e-6 * max(|a|, |b|), 8 * kEpsilon): relative for ordinary values, and only
    // equal values pass near zero. NaN is never approximately anything.
    static bool Approximately(float a, float b) {
        const float tolerance = 1e-6f * std::fmax(std::fabs(a), std::fabs(b));
        return std::fabs(b - a) < std::fmax(tolerance, kEpsilon * 8.0f);
    }

    static float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

    // t is clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Hermite interpolation from `from` to `to` with t clamped to [0, 1] and eased by 3t² - 2t³.
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // One step of a critically damped spring towards target. velocity (units per second) is the
    // caller's state between steps; smooth_time (s) is roughly the time to reach the target; the
    // speed is limited to max_speed; delta_time (s) is the step. Never passes the target: on
    // arrival it returns the target exactly and the velocity becomes 0.
    static float SmoothDamp(float current,
                            float target,
                            float& velocity,
                            float smooth_time,
                            float max_speed,
                            float delta_time);

    // current moved towards target by at most max_delta; target itself once within reach.
    static float MoveTowards(float current, float target, float max_delta) {
        if (std::fabs(target - current) <= max_delta) {
            return target;
        }
        return current + Sign(target - current) * max_delta;
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    // The shortest signed difference from current to target, in degrees within [-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }

    // Rounded to the nearest integer with ties to even. Values beyond the range saturate to its
    // ends and NaN gives 0, so no input reaches an undefined conversion.
    static int RoundToInt(double value);
    static std::int64_t RoundToInt64(double value);

    // A colour channel as a byte: clamped to [0, 1] (NaN as 0), times 255, rounded half to even.
    static std::uint8_t ChannelToByte(float channel) {
        const float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
        return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
    }

    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
};

}  // namespace Engine

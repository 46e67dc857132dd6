#include "engine/base/Mathf.h"

namespace Engine {
namespace {

template <typename Int>
Int RoundSaturated(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double rounded = std::nearbyint(value);
    // The upper limit as a double is exact for int and rounds up to 2^63 for int64; either way >=
    // catches every value that would not fit and nothing else.
    if (rounded >= static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::numeric_limits<Int>::max();
    }
    if (rounded <= static_cast<double>(std::numeric_limits<Int>::min())) {
        return std::numeric_limits<Int>::min();
    }
    return static_cast<Int>(rounded);
}

}  // namespace

float Mathf::SmoothDamp(float current,
                        float target,
                        float& velocity,
                        float smooth_time,
                        float max_speed,
                        float delta_time) {
    // A cheap polynomial stand-in for exp(-omega * dt) of a critically damped spring.
    smooth_time = std::fmax(0.0001f, smooth_time);
    const float omega = 2.0f / smooth_time;
    const float x = omega * delta_time;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float original_target = target;
    const float max_change = max_speed * smooth_time;
    const float change = Clamp(current - target, -max_change, max_change);
    target = current - change;

    const float temp = (velocity + omega * change) * delta_time;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;

    // Passing the target (or standing on it) ends the motion there. The velocity is set to 0
    // directly: deriving it from the step would divide by a zero delta time.
    if ((original_target - current > 0.0f) == (output > original_target)) {
        output = original_target;
        velocity = 0.0f;
    }
    return output;
}

int Mathf::RoundToInt(double value) {
    return RoundSaturated<int>(value);
}

std::int64_t Mathf::RoundToInt64(double value) {
    return RoundSaturated<std::int64_t>(value);
}

}  // namespace Engine

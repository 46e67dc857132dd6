/*
 * Converts a distance along a track into a depth sample, and a sample into a drawing scale.
 * BaseScale depends on depth alone; WidthScale multiplies it by a factor from 1 to 3 for the
 * viewing angle, and falls back to it when no correction applies.
 */
#include "gameplay/render/geometry/TrackDepth.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Render {

using Engine::Mathf;
using Engine::Vector3;

TrackDepthSample TrackDepth::Sample(float distance) {
    TrackDepthSample sample;
    // Covers the far limit only; InView adds the near one.
    sample.visible = distance < kFar;
    sample.normalised = Normalise(distance);
    sample.depth = Denormalise(sample.normalised);
    sample.raw_depth = distance;
    sample.warped = sample.normalised;
    return sample;
}

float TrackDepth::BaseScale(const TrackDepthSample& sample) {
    // The clamp holds the scale at 1 behind the judge line; a depth of 50 gives 3.
    return 1.0f + 4.0f * Mathf::Clamp01(sample.normalised);
}

float TrackDepth::WidthScale(const TrackDepthSample& sample,
                             Vector3 position,
                             const Engine::Quaternion& rotation,
                             Vector3 camera_position) {
    const float base = BaseScale(sample);
    const Vector3 up = rotation * Vector3::Up();
    const float length = 0.8f * base;
    const Vector3 d = camera_position - position;
    const float k = Vector3::Dot(up, d);
    // Seen from below the object's plane, or from within its thickness, nothing is corrected.
    const float a = k > 0.2f ? k - 0.2f : -k;
    const float h = camera_position.y - 0.2f;
    // Returning here also keeps a, a divisor below, and h above zero.
    if (h <= 0.0f || a <= 0.0f) {
        return base;
    }
    const float along = 0.2f * std::fabs(d.z);
    const float d_length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const float ratio = (d_length * (h * length + along) /
                             (std::sqrt(h * h + d.z * d.z) *
                              std::sqrt(d.x * d.x + camera_position.y * camera_position.y + d.z * d.z)) *
                             std::sqrt(d.z * d.z + a * a) -
                         along) /
                        (a * length);
    const float r = std::clamp(ratio, 1.0f, 3.0f);
    const float x = Mathf::Clamp01(2.0f * a);
    // Fades the correction in over the first half unit of a, so that it does not jump at 0: with a
    // = 0.25, w is 0.5, and r = 3 then doubles the base scale.
    const float w = x * x * (3.0f - 2.0f * x);
    return base * (1.0f + (r - 1.0f) * Mathf::Clamp01(w));
}

}  // namespace Lumivane::Gameplay::Render

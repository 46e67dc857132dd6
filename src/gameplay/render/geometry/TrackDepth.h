#pragma once

// The mapping from a world distance along a track to depth, and the depth scale of an object lying
// on a track corrected for the angle the camera sees it at. Pure functions; any thread.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "gameplay/render/geometry/TrackDepthSample.h"

namespace Lumivane::Gameplay::Render {

class TrackDepth {
  public:
    // Objects are drawn from this raw depth (behind the judge line) up to, not including, kFar.
    static constexpr float kNear = -15.0f;
    static constexpr float kFar = 90.0f;

    static TrackDepthSample Sample(float distance);
    // Visible and not farther behind the judge line than kNear.
    static bool InView(const TrackDepthSample& sample) { return sample.visible && sample.raw_depth >= kNear; }
    // 1 at the judge line growing to 5 at depth 100.
    static float BaseScale(const TrackDepthSample& sample);
    // BaseScale times the view correction for an object at position with the given rotation, seen
    // from the camera position.
    static float WidthScale(const TrackDepthSample& sample,
                            Engine::Vector3 position,
                            const Engine::Quaternion& rotation,
                            Engine::Vector3 camera_position);
    static float Normalise(float depth) { return depth / 100.0f; }
    static float Denormalise(float value) { return value * 100.0f; }
};

}  // namespace Lumivane::Gameplay::Render

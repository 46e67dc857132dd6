#pragma once

// Where a point at some distance along a track sits in depth: the value record that every note
// placement and line fade reads. A plain value type; any thread.

namespace Lumivane::Gameplay::Render {

struct TrackDepthSample {
    // False from distance 90 on.
    bool visible = false;
    float depth = 0.0f;
    // The distance the sample was taken at.
    float raw_depth = 0.0f;
    float normalised = 0.0f;
    // The warp is the identity, so this equals normalised.
    float warped = 0.0f;
};

}  // namespace Lumivane::Gameplay::Render

#pragma once

// The lens-distortion override of a volume profile: a negative intensity swells the outer
// picture towards the edges, a positive one draws it in, more the farther from the centre. The
// post-processing pass draws it over a camera's picture when the blended component is active and its
// intensity is not 0. Main thread only.

#include "engine/math/Vector2.h"
#include "engine/render/ClampedFloatParameter.h"
#include "engine/render/VolumeComponent.h"

namespace Engine {

class LensDistortion final : public VolumeComponent {
  public:
    LensDistortion() { SetParameters({&intensity, &xMultiplier, &yMultiplier, &center, &scale}); }

    // Whether the pass has anything to draw.
    bool IsActive() const {
        return Active() && intensity.Value() != 0.0f &&
               (xMultiplier.Value() > 0.0f || yMultiplier.Value() > 0.0f);
    }

    std::unique_ptr<VolumeComponent> CreateDefault() const override {
        return std::make_unique<LensDistortion>();
    }

    ClampedFloatParameter intensity{0.0f, -1.0f, 1.0f};
    // How much of the distortion applies along each screen axis.
    ClampedFloatParameter xMultiplier{1.0f, 0.0f, 1.0f};
    ClampedFloatParameter yMultiplier{1.0f, 0.0f, 1.0f};
    // In normalised screen coordinates.
    VolumeParameter<Vector2> center{Vector2{0.5f, 0.5f}};
    // Zooms the result, so a barrel's bent edges can be pushed off screen.
    ClampedFloatParameter scale{1.0f, 0.01f, 5.0f};
};

}  // namespace Engine

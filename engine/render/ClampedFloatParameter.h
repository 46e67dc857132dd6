#pragma once

// A volume float that stays inside [min, max] whatever is set or blended. Main thread only.

#include <algorithm>

#include "engine/render/VolumeParameter.h"

namespace Engine {

class ClampedFloatParameter final : public VolumeParameter<float> {
  public:
    ClampedFloatParameter(float value, float min, float max, bool override_state = false)
        : VolumeParameter<float>(std::clamp(value, min, max), override_state), min_(min), max_(max) {}

    float Min() const { return min_; }
    float Max() const { return max_; }

  protected:
    float Constrain(float value) const override { return std::clamp(value, min_, max_); }

  private:
    float min_;
    float max_;
};

}  // namespace Engine

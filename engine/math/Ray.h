#pragma once

// A half line from an origin along a unit direction, as cameras cast through screen points.
// A plain value type. Any thread.

#include "engine/math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    // The direction is normalised.
    Ray(Vector3 origin_value, Vector3 direction_value)
        : origin(origin_value), direction(direction_value.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine

#pragma once

// An axis-aligned box given by its centre and half extents: mesh and renderer bounds, running
// bounds of batch writers. A plain value type. Any thread.

#include "engine/math/Vector3.h"

namespace Engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // size is the full edge length on each axis.
    constexpr Bounds(Vector3 center_value, Vector3 size)
        : center(center_value), extents{size.x * 0.5f, size.y * 0.5f, size.z * 0.5f} {}

    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds bounds;
        bounds.SetMinMax(min, max);
        return bounds;
    }

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Grows the box to hold the point.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
    }
    // Grows every edge length by amount (half of it on each side).
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace Engine

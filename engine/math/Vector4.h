/*
 * Holds four floats with component-wise arithmetic in which w is treated like the other three
 * components. That includes length, dot product and interpolation, so nothing here performs a
 * perspective divide.
 */
#pragma once

// A 4D vector of floats: homogeneous coordinates, shader parameters, packed rectangles.
// A plain value type. Any thread.

#include <cmath>

#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_value, float y_value, float z_value, float w_value)
        : x(x_value), y(y_value), z(z_value), w(w_value) {}
    // w decides whether a Matrix4x4 product adds its translation column: 1 does for a point, 0
    // does not for a direction.
    constexpr Vector4(Vector3 v, float w_value) : x(v.x), y(v.y), z(v.z), w(w_value) {}

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Drops w.
    constexpr Vector3 XYZ() const { return {x, y, z}; }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The length includes w, so this does not make the xyz part unit length. A length at or below
    // the epsilon gives zero instead of a division by a tiny number.
    Vector4 Normalized() const {
        const float length = Magnitude();
        return length > kNormalizeEpsilon ? Vector4{x / length, y / length, z / length, w / length} : Zero();
    }

    static float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // t is clamped to [0, 1].
    static Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        // Clamping keeps the result between a and b: t = 1.5 is treated as 1.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }

    // Compares components exactly, without a tolerance, so a NaN component makes a vector unequal
    // even to itself.
    friend constexpr bool operator==(Vector4, Vector4) = default;

    // Compared with the length, not the squared length.
    static constexpr float kNormalizeEpsilon = 1e-5f;
};

inline Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
inline Vector4 operator*(Vector4 a, float s) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
inline Vector4 operator*(float s, Vector4 a) {
    return {a.x * s, a.y * s, a.z * s, a.w * s};
}
// Zero is not checked: dividing by it gives infinities or NaN.
inline Vector4 operator/(Vector4 a, float s) {
    return {a.x / s, a.y / s, a.z / s, a.w / s};
}

}  // namespace Engine

#pragma once

// A rotation as a unit quaternion in the engine's left-handed space (x right, y up, z forward).
// Euler angles are in degrees and applied Z first, then X, then Y, so Euler(x, y, z) equals
// Euler(0, y, 0) * Euler(x, 0, 0) * Euler(0, 0, z). Composition reads right to left: (a * b) * v
// rotates v by b, then by a. A plain value type. Any thread.

#include "engine/math/Vector3.h"

namespace Engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_value, float y_value, float z_value, float w_value)
        : x(x_value), y(y_value), z(z_value), w(w_value) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Degrees, applied Z, then X, then Y.
    static Quaternion Euler(float x_degrees, float y_degrees, float z_degrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation of angle_degrees about axis (which need not be unit length; zero gives identity).
    static Quaternion AngleAxis(float angle_degrees, Vector3 axis);
    // The rotation whose forward (+z) is forward and whose up lies in the plane of forward and
    // up. A zero forward gives identity; an up parallel to forward gives the shortest turn from +z.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    // The shortest rotation that turns direction from into direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    static Quaternion Inverse(const Quaternion& q);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle between the two rotations in degrees.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Normalize(const Quaternion& q);

    // Degrees in [0, 360) that Euler() turns back into this rotation. Where x is ±90 the split
    // between y and z is not unique; z is then 0.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const { return Normalize(*this); }

    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;
};

Quaternion operator*(const Quaternion& a, const Quaternion& b);
// Rotates the vector.
Vector3 operator*(const Quaternion& q, Vector3 v);

}  // namespace Engine

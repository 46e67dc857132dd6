#pragma once

// A 3D vector of floats in the engine's left-handed space (x right, y up, z forward): positions,
// directions, scales and Euler angles in degrees. A plain value type. Any thread.

#include <cmath>

#include "engine/math/Vector2.h"

namespace Engine {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_value, float y_value, float z_value) : x(x_value), y(y_value), z(z_value) {}
    constexpr Vector3(float x_value, float y_value) : x(x_value), y(y_value) {}
    // Takes x and y; z is 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    // Drops z.
    constexpr Vector2 XY() const { return {x, y}; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction, or zero for vectors too short to have a direction.
    Vector3 Normalized() const {
        const float length = Magnitude();
        return length > kNormalizeEpsilon ? Vector3{x / length, y / length, z / length} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    // The angle between the two directions in degrees, 0 when either is zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < 1e-15f)
            return 0.0f;
        const float cosine = Dot(from, to) / denominator;
        return std::acos(cosine < -1.0f ? -1.0f : (cosine > 1.0f ? 1.0f : cosine)) *
               (180.0f / 3.14159265358979f);
    }
    // t is clamped to [0, 1].
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves current towards target by at most max_distance, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float max_distance) {
        const Vector3 delta{target.x - current.x, target.y - current.y, target.z - current.z};
        const float distance = delta.Magnitude();
        if (distance <= max_distance || distance == 0.0f)
            return target;
        const float k = max_distance / distance;
        return {current.x + delta.x * k, current.y + delta.y * k, current.z + delta.z * k};
    }
    // Component-wise product.
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Min(Vector3 a, Vector3 b) {
        return {MinNumber(a.x, b.x), MinNumber(a.y, b.y), MinNumber(a.z, b.z)};
    }
    static Vector3 Max(Vector3 a, Vector3 b) {
        return {MaxNumber(a.x, b.x), MaxNumber(a.y, b.y), MaxNumber(a.z, b.z)};
    }

    Vector3& operator+=(Vector3 o) { return *this = {x + o.x, y + o.y, z + o.z}; }
    Vector3& operator-=(Vector3 o) { return *this = {x - o.x, y - o.y, z - o.z}; }
    Vector3& operator*=(float s) { return *this = {x * s, y * s, z * s}; }
    Vector3& operator/=(float s) { return *this = {x / s, y / s, z / s}; }

    friend constexpr bool operator==(Vector3, Vector3) = default;

    static constexpr float kNormalizeEpsilon = 1e-5f;
};

inline Vector3 operator+(Vector3 a, Vector3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(Vector3 a, Vector3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator-(Vector3 a) {
    return {-a.x, -a.y, -a.z};
}
inline Vector3 operator*(Vector3 a, float s) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vector3 operator*(float s, Vector3 a) {
    return {a.x * s, a.y * s, a.z * s};
}
inline Vector3 operator/(Vector3 a, float s) {
    return {a.x / s, a.y / s, a.z / s};
}

}  // namespace Engine

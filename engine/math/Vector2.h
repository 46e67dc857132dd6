#pragma once

// A 2D vector of floats: screen and canvas positions, sizes, texture coordinates. A plain value
// type with no invariants. Any thread.

#include <cmath>

namespace Engine {

// std::fmin and std::fmax to the bit (a NaN operand gives the other one), written out so that they
// inline into the per-vertex loops where the library calls cost more than the comparison.
inline float MinNumber(float a, float b) {
    return (b < a || a != a) ? b : a;
}
inline float MaxNumber(float a, float b) {
    return (b > a || a != a) ? b : a;
}

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_value, float y_value) : x(x_value), y(y_value) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in this direction, or zero for vectors too short to have a direction.
    Vector2 Normalized() const {
        const float length = Magnitude();
        return length > kNormalizeEpsilon ? Vector2{x / length, y / length} : Zero();
    }
    void Normalize() { *this = Normalized(); }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
    // t is clamped to [0, 1].
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Component-wise product.
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(Vector2 a, Vector2 b) { return {MinNumber(a.x, b.x), MinNumber(a.y, b.y)}; }
    static Vector2 Max(Vector2 a, Vector2 b) { return {MaxNumber(a.x, b.x), MaxNumber(a.y, b.y)}; }

    Vector2& operator+=(Vector2 o) { return *this = {x + o.x, y + o.y}; }
    Vector2& operator-=(Vector2 o) { return *this = {x - o.x, y - o.y}; }
    Vector2& operator*=(float s) { return *this = {x * s, y * s}; }
    Vector2& operator/=(float s) { return *this = {x / s, y / s}; }

    friend constexpr bool operator==(Vector2, Vector2) = default;

    static constexpr float kNormalizeEpsilon = 1e-5f;
};

inline Vector2 operator+(Vector2 a, Vector2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(Vector2 a, Vector2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator-(Vector2 a) {
    return {-a.x, -a.y};
}
inline Vector2 operator*(Vector2 a, float s) {
    return {a.x * s, a.y * s};
}
inline Vector2 operator*(float s, Vector2 a) {
    return {a.x * s, a.y * s};
}
inline Vector2 operator/(Vector2 a, float s) {
    return {a.x / s, a.y / s};
}

}  // namespace Engine

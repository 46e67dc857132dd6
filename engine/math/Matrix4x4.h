#pragma once

// A 4x4 float matrix for transforms in the engine's left-handed space. Stored column-major, the
// layout GL uploads directly; points are column vectors, so (a * b) applies b first. A plain value
// type. Any thread.

#include <array>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Matrix4x4 {
    // Element (row, column) is m[column * 4 + row].
    std::array<float, 16> m{};

    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 Translate(Vector3 position);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Translation * rotation * scale: scales, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);

    float operator()(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }

    Vector4 GetColumn(int column) const;
    Vector4 GetRow(int row) const;
    void SetColumn(int column, Vector4 value);

    // The general inverse; a singular matrix gives the zero matrix.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    float Determinant() const;

    // Transforms a point, dividing by the resulting w (for projections).
    Vector3 MultiplyPoint(Vector3 point) const;
    // Transforms a point by the affine part only (faster, for non-projective matrices).
    // Inline, like the product with a vector below: they run per vertex in the mesh builders.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        const Matrix4x4& a = *this;
        return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    }
    // Transforms a direction: rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 v) const {
        const Matrix4x4& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
    }

    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
inline Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace Engine

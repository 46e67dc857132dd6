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
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Transforms a direction: rotation and scale, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);

}  // namespace Engine

/*
 * Builds, combines and inverts 4x4 transforms for points taken as columns, with translation in
 * column 3. Translate, Rotate and Scale start from the identity, so their bottom row stays 0, 0,
 * 0, 1. Determinant and Inverse share the 2x2 minors, which are computed once per call. Results
 * are returned as new matrices; only SetColumn changes the matrix it is called on.
 */
#include "engine/math/Matrix4x4.h"

namespace Engine {
namespace {

// The 2x2 determinants of the top two rows (s) and of the bottom two rows (c), from which both
// the determinant and the inverse follow by cofactor expansion.
struct Minors {
    // Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23.
    float s[6];
    float c[6];
    float Determinant() const {
        // Each top minor meets the bottom minor of the two other columns: s[1] (columns 0 and 2)
        // goes with c[4] (columns 1 and 3). For Scale of (2, 3, 4) only s[0] = 6 and c[5] = 4 are
        // non-zero, giving 24.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

Minors MinorsOf(const Matrix4x4& matrix) {
    const auto& a = matrix.m;
    return {{a[0] * a[5] - a[4] * a[1], a[0] * a[9] - a[8] * a[1], a[0] * a[13] - a[12] * a[1],
             a[4] * a[9] - a[8] * a[5], a[4] * a[13] - a[12] * a[5], a[8] * a[13] - a[12] * a[9]},
            {a[2] * a[7] - a[6] * a[3], a[2] * a[11] - a[10] * a[3], a[2] * a[15] - a[14] * a[3],
             a[6] * a[11] - a[10] * a[7], a[6] * a[15] - a[14] * a[7], a[10] * a[15] - a[14] * a[11]}};
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(Vector3 position) {
    Matrix4x4 r = Identity();
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

// Expects a unit quaternion, as nothing is normalised here. A quarter turn about z has z = w =
// 0.7071, so zz and wz are 0.5; column 0 becomes (0, 1, 0), which sends the x axis to y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r = Identity();
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    Matrix4x4 r = Identity();
    r(0, 0) = scale.x;
    r(1, 1) = scale.y;
    r(2, 2) = scale.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns equals Rotate * Scale without a full product. Column 3 is left out, so
    // the position written below is not scaled and the result equals Translate * Rotate * Scale.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Vector4 Matrix4x4::GetColumn(int column) const {
    return {(*this)(0, column), (*this)(1, column), (*this)(2, column), (*this)(3, column)};
}

Vector4 Matrix4x4::GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetColumn(int column, Vector4 value) {
    (*this)(0, column) = value.x;
    (*this)(1, column) = value.y;
    (*this)(2, column) = value.z;
    (*this)(3, column) = value.w;
}

Matrix4x4 Matrix4x4::Inverse() const {
    const auto& a = m;
    const Minors n = MinorsOf(*this);
    const float det = n.Determinant();
    Matrix4x4 r;
    // Only an exact zero counts as singular, and the caller then gets a default-constructed matrix
    // with no other sign of failure.
    if (det == 0.0f)
        return r;
    const float k = 1.0f / det;
    const float s0 = n.s[0], s1 = n.s[1], s2 = n.s[2], s3 = n.s[3], s4 = n.s[4], s5 = n.s[5];
    const float c0 = n.c[0], c1 = n.c[1], c2 = n.c[2], c3 = n.c[3], c4 = n.c[4], c5 = n.c[5];
    // Element (i, j) of the inverse goes to m[j * 4 + i], the same layout as the input.
    r.m[0] = (a[5] * c5 - a[9] * c4 + a[13] * c3) * k;
    // Each element is a signed cofactor times 1 / det. For Scale of (2, 3, 4), m[0] above is 3 * 4
    // / 24 = 0.5, the reciprocal of the x scale.
    r.m[4] = (-a[4] * c5 + a[8] * c4 - a[12] * c3) * k;
    r.m[8] = (a[7] * s5 - a[11] * s4 + a[15] * s3) * k;
    r.m[12] = (-a[6] * s5 + a[10] * s4 - a[14] * s3) * k;
    r.m[1] = (-a[1] * c5 + a[9] * c2 - a[13] * c1) * k;
    r.m[5] = (a[0] * c5 - a[8] * c2 + a[12] * c1) * k;
    r.m[9] = (-a[3] * s5 + a[11] * s2 - a[15] * s1) * k;
    r.m[13] = (a[2] * s5 - a[10] * s2 + a[14] * s1) * k;
    r.m[2] = (a[1] * c4 - a[5] * c2 + a[13] * c0) * k;
    r.m[6] = (-a[0] * c4 + a[4] * c2 - a[12] * c0) * k;
    r.m[10] = (a[3] * s4 - a[7] * s2 + a[15] * s0) * k;
    r.m[14] = (-a[2] * s4 + a[6] * s2 - a[14] * s0) * k;
    r.m[3] = (-a[1] * c3 + a[5] * c1 - a[9] * c0) * k;
    r.m[7] = (a[0] * c3 - a[4] * c1 + a[8] * c0) * k;
    r.m[11] = (-a[3] * s3 + a[7] * s1 - a[11] * s0) * k;
    r.m[15] = (a[2] * s3 - a[6] * s1 + a[10] * s0) * k;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r(row, column) = (*this)(column, row);
    return r;
}

float Matrix4x4::Determinant() const {
    // Negative when a transform mirrors: Scale of (-1, 1, 1) has s[0] = -1 and c[5] = 1, so the
    // result is -1.
    return MinorsOf(*this).Determinant();
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector4 r = *this * Vector4{p, 1.0f};
    // The perspective divide: x = 6 with w = 2 gives 3. Affine matrices leave w at 1, and a w of 0
    // yields the zero vector instead of infinities.
    const float inv_w = r.w != 0.0f ? 1.0f / r.w : 0.0f;
    return {r.x * inv_w, r.y * inv_w, r.z * inv_w};
}

// The right factor acts on a point first, so Translate * Scale scales and then moves. Swapping the
// factors would scale the offset too.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            r(row, column) = a(row, 0) * b(0, column) + a(row, 1) * b(1, column) + a(row, 2) * b(2, column) +
                             a(row, 3) * b(3, column);
    return r;
}

}  // namespace Engine

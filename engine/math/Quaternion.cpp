/*
 * Turns angles, axes and direction pairs into unit quaternions, then combines, compares, blends
 * and converts them back to angles. Angles enter and leave in degrees and become radians only
 * around the trigonometric calls. Input without a usable direction or length falls back to the
 * identity, so the builders do not divide by zero. The product, the rotation of a vector and the
 * Euler conversion do not normalise their operands, so callers must pass unit quaternions.
 */
#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// Builds the quaternion of the rotation matrix whose columns are the rotated x, y and z axes.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it recovers from the diagonal, chosen so
    // that s stays well above zero. The identity has trace 3, so s is 4 and w is 1; a half turn
    // about y has trace -1, takes the m11 branch and gives y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// fmod keeps the sign of its argument, hence the added turn: -90 becomes 270, and 450 becomes 90.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    // fmod of a value just below zero can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quaternion Quaternion::Euler(float x_degrees, float y_degrees, float z_degrees) {
    const Quaternion qx = AngleAxis(x_degrees, Vector3::Right());
    const Quaternion qy = AngleAxis(y_degrees, Vector3::Up());
    const Quaternion qz = AngleAxis(z_degrees, Vector3::Forward());
    // The rightmost factor acts on a vector first, so this order is what makes z turn before x and
    // x before y. EulerAngles() relies on the same order.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angle_degrees, Vector3 axis) {
    const Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero())
        return Identity();
    // A quaternion stores half the angle: 90 degrees about up gives roughly (0, 0.707, 0, 0.707).
    const float half = angle_degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 z = forward.Normalized();
    if (z == Vector3::Zero())
        return Identity();
    const Vector3 x = Vector3::Cross(up, z).Normalized();
    if (x == Vector3::Zero())
        return FromToRotation(Vector3::Forward(), z);
    // z and x are perpendicular unit vectors here, so their cross product is already unit length.
    return FromBasis(x, Vector3::Cross(z, x), z);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.Normalized();
    const Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero())
        return Identity();
    const float cosine = Vector3::Dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: any axis perpendicular to a serves; pick one that is not parallel.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which normalising turns into the sine and
    // cosine of half the angle. From right to up this is (0, 0, 1, 1), or 90 degrees about z.
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float norm = Dot(q, q);
    if (norm == 0.0f)
        return Identity();
    // Dividing the conjugate by the squared length keeps this a true inverse for quaternions that
    // are not unit length.
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap keeps
    // rounding from pushing acos out of its domain.
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Angles below about 0.16 degrees are reported as exactly 0.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * kRadToDeg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b_in, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quaternion b = b_in;
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Negating b keeps its rotation but brings it to the same side as a, which gives the
        // shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: plain interpolation avoids dividing by a vanishing sine.
    if (cosine < 0.9995f) {
        const float theta = std::acos(cosine);
        const float sine = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    // The linear weights used for close rotations give a result slightly shorter than unit length,
    // so it is normalised here.
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float length = std::sqrt(Dot(q, q));
    if (length < 1e-15f)
        return Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vector3 Quaternion::EulerAngles() const {
    // Rows of the rotation matrix R = Ry * Rx * Rz that the angles are read from.
    const float m02 = 2.0f * (x * z + w * y);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m12 = 2.0f * (y * z - w * x);
    // m12 is -sin(x). Rounding can carry it just past 1, where asin would return NaN.
    const float sine_x = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sine_x) < 0.99999f) {
        ex = std::asin(sine_x);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Near x = ±90, m02, m22, m10 and m11 all approach zero, so y is read from other elements
        // and absorbs the z turn: Euler(90, 30, 10) reads back as (90, 20, 0).
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        ex = sine_x > 0.0f ? 3.14159265358979323846f / 2.0f : -3.14159265358979323846f / 2.0f;
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * kRadToDeg), WrapDegrees(ey * kRadToDeg), WrapDegrees(ez * kRadToDeg)};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, Vector3 v) {
    // v + 2w(u × v) + 2u × (u × v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace Engine

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color32.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotations follow the left-handed, y-up convention, and Euler angles apply Z, then X, then Y:
// each row rotates a vector and must land where the convention puts it.
TEST(QuaternionTest, RotationsFollowTheHandednessAndEulerOrder) {
    struct Case {
        Quaternion rotation;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        {Quaternion::Euler(0, 90, 0), Vector3::Forward(), Vector3::Right()},
        {Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {Quaternion::Euler(0, 0, 90), Vector3::Right(), Vector3::Up()},
        // Z first turns right into up, X then turns up into forward, Y then turns forward into right.
        {Quaternion::Euler(90, 90, 90), Vector3::Right(), Vector3::Right()},
        {Quaternion::Euler(90, 90, 0), Vector3::Up(), Vector3::Right()},
        {Quaternion::AngleAxis(180, Vector3::Up()), Vector3::Right(), Vector3::Left()},
        {Quaternion::AngleAxis(90, Vector3{0, 2, 0}), Vector3::Forward(), Vector3::Right()},
        {Quaternion::Euler(0, 90, 0) * Quaternion::Euler(90, 0, 0), Vector3::Forward(), Vector3::Down()},
        {Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Vector3::Right(), Vector3::Forward()},
        {Quaternion::LookRotation(Vector3::Right()), Vector3::Forward(), Vector3::Right()},
        {Quaternion::LookRotation(Vector3::Down(), Vector3::Forward()), Vector3::Up(), Vector3::Forward()},
        {Quaternion::LookRotation(Vector3::Up()), Vector3::Forward(), Vector3::Up()},
        {Quaternion::LookRotation(Vector3::Zero()), Vector3::Forward(), Vector3::Forward()},
        {Quaternion::FromToRotation(Vector3::Forward(), Vector3::Back()), Vector3::Forward(),
         Vector3::Back()},
        {Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.5f), Vector3::Forward(),
         Vector3{std::sqrt(0.5f), 0, std::sqrt(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "input (" << c.input.x << ", " << c.input.y << ", " << c.input.z << ")");
        ExpectNear(c.rotation * c.input, c.expected);
    }
}

// EulerAngles gives back angles in [0, 360) that rebuild the same rotation, the gimbal-locked
// pitch included.
TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 angles[] = {{0, 0, 0},    {10, 20, 30}, {-30, 200, 45},
                              {89, 10, 10}, {90, 30, 0},  {270, 0, 15}};
    for (const Vector3& input : angles) {
        const Quaternion q = Quaternion::Euler(input);
        const Vector3 output = q.EulerAngles();
        for (float component : {output.x, output.y, output.z}) {
            EXPECT_GE(component, 0.0f);
            EXPECT_LT(component, 360.0f);
        }
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(output)), 0.0f, 0.05f);
    }
}

// A TRS matrix scales, rotates and then moves a point; its inverse takes the point back, and a
// direction ignores the translation.
TEST(Matrix4x4Test, TrsAndInverse) {
    const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    ExpectNear(trs.MultiplyPoint({0, 0, 1}), {3, 2, 3});
    ExpectNear(trs.MultiplyPoint3x4({0, 0, 1}), {3, 2, 3});
    ExpectNear(trs.MultiplyVector({0, 0, 1}), {2, 0, 0});
    ExpectNear(trs.Inverse().MultiplyPoint({3, 2, 3}), {0, 0, 1});
    EXPECT_NEAR(trs.Determinant(), 8.0f, 1e-5f);
    const Matrix4x4 product = trs * trs.Inverse();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
    EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).Inverse(), Matrix4x4{});
    // A projective matrix divides by w.
    Matrix4x4 projective = Matrix4x4::Identity();
    projective(3, 3) = 2.0f;
    ExpectNear(projective.MultiplyPoint({2, 4, 6}), {1, 2, 3});
}

// Vector helpers at their edges: a zero vector has no direction, Lerp clamps, MoveTowards stops
// at the target.
TEST(VectorTest, EdgeCases) {
    EXPECT_EQ(Vector3::Zero().Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector2(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 0, 0}, 2.0f), Vector3(20, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 5.0f), Vector3(1, 0, 0));
    EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
    EXPECT_NEAR(Vector3::Angle(Vector3::Up(), Vector3::Right()), 90.0f, 1e-4f);
    EXPECT_TRUE(Rect(0, 0, 1, 1).Contains({0, 0}));
    EXPECT_FALSE(Rect(0, 0, 1, 1).Contains({1, 0.5f}));
    EXPECT_FALSE(Rect(0, 0, 1, 1).Overlaps(Rect(1, 0, 1, 1)));
}

// The written-out minimum and maximum give what std::fmin and std::fmax give, a NaN on either side
// included, so bounds and screen rectangles are unchanged by them.
TEST(VectorTest, MinAndMaxNumberMatchTheLibrary) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    const float values[] = {-inf, -2.5f, -0.0f, 0.0f, 1.0f, 3.0e38f, inf, nan};
    for (const float a : values) {
        for (const float b : values) {
            const float min = MinNumber(a, b);
            const float max = MaxNumber(a, b);
            const float lib_min = std::fmin(a, b);
            const float lib_max = std::fmax(a, b);
            EXPECT_TRUE(min == lib_min || (std::isnan(min) && std::isnan(lib_min))) << a << " " << b;
            EXPECT_TRUE(max == lib_max || (std::isnan(max) && std::isnan(lib_max))) << a << " " << b;
        }
    }
}

// Float channels become bytes by clamping and rounding half to even; bytes come back as n / 255.
TEST(Color32Test, QuantisesWithRoundingHalfToEven) {
    struct Case {
        float channel;
        std::uint8_t expected;
    };
    const Case cases[] = {{0.0f, 0},   {1.0f, 255}, {-0.5f, 0},         {2.0f, 255},        {NAN, 0},
                          {0.5f, 128}, {0.25f, 64}, {1.5f / 255.0f, 2}, {2.5f / 255.0f, 2}, {0.2f, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(Color32::FromColor({c.channel, 0, 0, 1}).r, c.expected);
    }
    EXPECT_EQ(Color32(255, 0, 51, 128).ToColor(), Color(1.0f, 0.0f, 51 / 255.0f, 128 / 255.0f));
    EXPECT_EQ(Color32(1, 2, 3, 4).Packed(), 0x04030201u);
}

}  // namespace
}  // namespace Engine

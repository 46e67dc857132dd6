#pragma once

// A four-component single-precision vector: a pointer position in a handler's coordinate space.
// Plain value type, any thread.

#include <string>

namespace Halvoric::Input {

struct InputVector {
    float X = 0.0F;
    float Y = 0.0F;
    float Z = 0.0F;
    float W = 0.0F;

    constexpr InputVector() = default;
    constexpr explicit InputVector(float x) : X(x) {}
    constexpr InputVector(float x, float y) : X(x), Y(y) {}
    constexpr InputVector(float x, float y, float z) : X(x), Y(y), Z(z) {}
    constexpr InputVector(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    // Exact component comparison.
    bool operator==(const InputVector&) const = default;

    // "(X, Y, Z, W)", each with five significant digits.
    std::string ToString() const;
};

constexpr InputVector operator+(const InputVector& a, const InputVector& b) {
    return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.W + b.W};
}
constexpr InputVector operator-(const InputVector& a, const InputVector& b) {
    return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.W - b.W};
}
constexpr InputVector operator*(float scalar, const InputVector& v) {
    return {scalar * v.X, scalar * v.Y, scalar * v.Z, scalar * v.W};
}
constexpr InputVector operator-(const InputVector& v) {
    return {-v.X, -v.Y, -v.Z, -v.W};
}

}  // namespace Halvoric::Input

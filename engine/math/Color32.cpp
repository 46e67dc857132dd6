#include "engine/math/Color32.h"

#include <cmath>

namespace Engine {
namespace {

std::uint8_t Quantize(float channel) {
    // NaN clamps to 0 rather than reaching an undefined conversion.
    const float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f;
    return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
}

}  // namespace

Color32 Color32::FromColor(Color color) {
    return {Quantize(color.r), Quantize(color.g), Quantize(color.b), Quantize(color.a)};
}

Color Color32::ToColor() const {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace Engine

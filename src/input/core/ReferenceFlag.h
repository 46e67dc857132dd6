#pragma once

// Bit flags naming the axes of a handler's space that run opposite to the target space's axes.
// Plain value, any thread.

#include <cstdint>

namespace Halvoric::Input {

enum class ReferenceFlag : std::int32_t { None = 0, FlipX = 1, FlipY = 2, FlipZ = 4, FlipW = 8 };

constexpr ReferenceFlag operator|(ReferenceFlag a, ReferenceFlag b) {
    return static_cast<ReferenceFlag>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ReferenceFlag operator&(ReferenceFlag a, ReferenceFlag b) {
    return static_cast<ReferenceFlag>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(ReferenceFlag flags, ReferenceFlag flag) {
    return (flags & flag) != ReferenceFlag::None;
}

}  // namespace Halvoric::Input

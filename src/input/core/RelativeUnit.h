#pragma once

// The unit a handler's coordinates are counted in. Plain value, any thread.

#include <cstdint>

namespace Halvoric::Input {

enum class RelativeUnit : std::int32_t { None = 0, Pixel = 1 };

}  // namespace Halvoric::Input

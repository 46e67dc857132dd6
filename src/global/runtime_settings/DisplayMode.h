#pragma once

// One mode of a display as the platform's display-mode bridge reports it: its id, physical size
// in pixels and refresh rate in Hz. Plain data; any thread.

#include <cstdint>

namespace Lumivane::GlobalManager {

struct DisplayMode {
    std::int32_t id = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    float refresh_rate = 0.0f;  // Hz
};

}  // namespace Lumivane::GlobalManager

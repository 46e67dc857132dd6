#pragma once

// How transparent objects are ordered back to front: by distance from the camera (perspective),
// by depth along the camera's forward axis (orthographic) or along a fixed axis. Default follows
// GraphicsSettings, whose own default is distance for perspective cameras and depth for
// orthographic ones. A plain value type; the settings are main thread only.

#include "engine/math/Vector3.h"

namespace Engine {

enum class TransparencySortMode {
    Default,
    Perspective,
    Orthographic,
    CustomAxis,
};

struct GraphicsSettings {
    static inline TransparencySortMode transparency_sort_mode = TransparencySortMode::Default;
    static inline Vector3 transparency_sort_axis = {0.0f, 0.0f, 1.0f};
};

}  // namespace Engine

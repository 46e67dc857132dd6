#pragma once
// How a tutorial item's anchor is read: a canvas position, or a point of the 3D play field.
#include <cstdint>

namespace Lumivane::Gameplay::Tutorial {

enum class TutorialAnchorSpace : std::int32_t { Screen = 0, World = 1 };

}  // namespace Lumivane::Gameplay::Tutorial

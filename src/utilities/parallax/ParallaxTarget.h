#pragma once

// One object that a ParallaxController moves or tilts, and how far at full input: its
// displacement in Translate mode, its rotation weights in Rotate mode. A missing target is
// skipped.

#include "engine/core/Transform.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"

namespace Lumivane::Utilities::Parallax {

struct ParallaxTarget {
    Engine::WeakHandle<Engine::Transform> target;
    Engine::Vector2 offset_at_full_scale;
};

}  // namespace Lumivane::Utilities::Parallax

#pragma once

// What the note visuals write about a shown track each frame and the track batch reads to draw
// it: origin, width, the drawn depth span and the edges before the draw limits, the colour, and
// the track's slot in the batch. A plain value type; main thread only.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Lumivane::Gameplay::Notes {

struct TrackDrawRecord {
    Engine::Vector2 origin;
    float width = 0.0f;
    float near = 0.0f;
    float length = 0.0f;
    float near_depth = 0.0f;
    float far_depth = 0.0f;
    Engine::Color color;
    // Index in the track batch's registration list, -1 while not registered.
    int batch_index = -1;
};

}  // namespace Lumivane::Gameplay::Notes

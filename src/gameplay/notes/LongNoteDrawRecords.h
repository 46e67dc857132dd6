#pragma once

// What the note visuals write about a shown hook body or slide body each frame and the long-note
// batch reads to mesh it. Plain value types; main thread only.

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

namespace Lumivane::Gameplay::Notes {

struct HookBodyRecord {
    // Lane position (x, y) of the segment's lane.
    Engine::Vector2 lane_position;
    float near = 0.0f;
    float length = 0.0f;
    float alpha = 0.0f;
    bool highlighted = false;
    // Body length hidden under the start node and under the end node.
    float start_cap = 0.0f;
    float end_cap = 0.0f;
    float start_normalised_depth = 0.0f;
};

struct SlideBodyRecord {
    // Placed start point and its depth.
    Engine::Vector2 origin;
    float depth = 0.0f;
    Engine::Quaternion rotation = Engine::Quaternion::Identity();
    bool highlighted = false;
    Engine::Color color = Engine::Color::White();
};

}  // namespace Lumivane::Gameplay::Notes

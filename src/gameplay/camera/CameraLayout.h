#pragma once

// Where the gameplay camera sits for a screen shape: from a wide 20:9 landscape screen (aspect
// factor 0) to a 4:3 one (factor 1) it rises, backs away and pitches down less, so the whole
// track stays in view. Plain functions; any thread.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Lumivane::Gameplay::Camera {

struct CameraLayout {
    static constexpr float kFieldOfView = 60.0f;

    // 0 for 20:9, 0.375 for 16:9, 1 for 4:3 and taller; 0 without a width.
    static float AspectFactor(int pixel_width, int pixel_height);
    static Engine::Vector3 BasePosition(float aspect_factor);
    // Degrees about x, pitching down towards the track.
    static float Pitch(float aspect_factor);
    static Engine::Quaternion BaseRotation(float aspect_factor);
};

}  // namespace Lumivane::Gameplay::Camera

/*
 * Turns a screen's pixel size into one factor k from 0 to 1 and blends the camera's position and
 * pitch linearly by it.
 */
#include "gameplay/camera/CameraLayout.h"

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Camera {

float CameraLayout::AspectFactor(int pixel_width, int pixel_height) {
    if (pixel_width <= 0) {
        return 0.0f;
    }
    // Height when the width counts as 20: 1920x1080 gives 11.25, and (11.25 - 9) / 6 is 0.375.
    const float height_in_twentieths =
        static_cast<float>(pixel_height) / (static_cast<float>(pixel_width) / 20.0f);
    return Engine::Mathf::Clamp01((height_in_twentieths - 9.0f) / 6.0f);
}

Engine::Vector3 CameraLayout::BasePosition(float k) {
    return {0.0f, 5.5f + k, -6.5f - 3.5f * k};
}

float CameraLayout::Pitch(float k) {
    return 18.0f - 4.0f * k;
}

Engine::Quaternion CameraLayout::BaseRotation(float k) {
    return Engine::Quaternion::AngleAxis(Pitch(k), Engine::Vector3::Right());
}

}  // namespace Lumivane::Gameplay::Camera

#include "gameplay/judgement/TouchCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumivane::Gameplay::Judgement {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

float Aspect(Engine::Vector2 pixels) {
    return pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
}

}  // namespace

TouchCamera TouchCamera::ForScreen(Engine::Vector2 pixels) {
    const float k =
        pixels.x <= 0.0f ? 0.0f : std::clamp((pixels.y / (pixels.x / 20.0f) - 9.0f) / 6.0f, 0.0f, 1.0f);
    return TouchCamera({0.0f, 5.5f + k, -6.5f - 3.5f * k}, 18.0f - 4.0f * k, 60.0f, pixels);
}

TouchCamera::TouchCamera(Engine::Vector3 position,
                         float pitch_degrees,
                         float field_of_view_degrees,
                         Engine::Vector2 pixels)
    : position_(position),
      right_(Engine::Vector3::Right()),
      // Pitching about x turns the forward axis down towards the lanes.
      up_{0.0f, std::cos(pitch_degrees * kDegrees), std::sin(pitch_degrees * kDegrees)},
      forward_{0.0f, -std::sin(pitch_degrees * kDegrees), std::cos(pitch_degrees * kDegrees)},
      tan_half_fov_(std::tan(field_of_view_degrees * 0.5f * kDegrees)),
      pixels_(pixels) {}

ScreenRay TouchCamera::ScreenPointToRay(Engine::Vector2 screen) const {
    const float ndc_x = pixels_.x > 0.0f ? screen.x / pixels_.x * 2.0f - 1.0f : 0.0f;
    const float ndc_y = pixels_.y > 0.0f ? screen.y / pixels_.y * 2.0f - 1.0f : 0.0f;
    const Engine::Vector3 direction =
        forward_ + right_ * (ndc_x * tan_half_fov_ * Aspect(pixels_)) + up_ * (ndc_y * tan_half_fov_);
    return {position_, direction / direction.Magnitude()};
}

Engine::Vector3 TouchCamera::WorldToViewportPoint(Engine::Vector3 world) const {
    const Engine::Vector3 v = world - position_;
    const float depth = Engine::Vector3::Dot(v, forward_);
    const float x = Engine::Vector3::Dot(v, right_) / (depth * tan_half_fov_ * Aspect(pixels_));
    const float y = Engine::Vector3::Dot(v, up_) / (depth * tan_half_fov_);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

Engine::Vector3 TouchCamera::WorldToScreenPoint(Engine::Vector3 world) const {
    const Engine::Vector3 viewport = WorldToViewportPoint(world);
    return {viewport.x * pixels_.x, viewport.y * pixels_.y, viewport.z};
}

}  // namespace Lumivane::Gameplay::Judgement

/*
 * Builds a pinhole camera from a pose, a vertical field of view and a pixel size, and converts
 * points both ways with it. The factories pick the source: a live engine camera, or the computed
 * layout when there is none. The constructor turns the rotation into three axes and the field of
 * view into one tangent, so each conversion needs just dot products and scaling. Later changes to
 * the engine camera do not reach an existing value.
 */
#include "gameplay/judgement/TouchCamera.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "gameplay/camera/CameraLayout.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Judgement {

namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// A screen with no height counts as square, which keeps the divisor in the conversions away from
// zero.
float Aspect(Engine::Vector2 pixels) {
    return pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
}

}  // namespace

TouchCamera TouchCamera::ForScreen(Engine::Vector2 pixels) {
    using Camera::CameraLayout;
    const float k = CameraLayout::AspectFactor(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    return TouchCamera(CameraLayout::BasePosition(k), CameraLayout::BaseRotation(k),
                       CameraLayout::kFieldOfView, pixels);
}

TouchCamera TouchCamera::Of(const Engine::Camera& camera) {
    const Engine::Transform& transform = camera.GetTransform();
    return TouchCamera(transform.Position(), transform.Rotation(), camera.FieldOfView(),
                       {static_cast<float>(camera.PixelWidth()), static_cast<float>(camera.PixelHeight())});
}

TouchCamera TouchCamera::OfGameplay(Engine::Vector2 fallback_pixels) {
    const ICameraService* service = Services::Find<&IGameplayServices::Camera>();
    // A service may be present with no camera; that case and a missing service both end in the
    // computed layout.
    const Engine::Camera* camera = service != nullptr ? service->Camera() : nullptr;
    return camera != nullptr ? Of(*camera) : ForScreen(fallback_pixels);
}

TouchCamera::TouchCamera(Engine::Vector3 position,
                         Engine::Quaternion rotation,
                         float field_of_view_degrees,
                         Engine::Vector2 pixels)
    : position_(position),
      right_(rotation * Engine::Vector3::Right()),
      up_(rotation * Engine::Vector3::Up()),
      forward_(rotation * Engine::Vector3::Forward()),
      tan_half_fov_(std::tan(field_of_view_degrees * 0.5f * kDegrees)),
      pixels_(pixels) {}

ScreenRay TouchCamera::ScreenPointToRay(Engine::Vector2 screen) const {
    // Pixels map to -1..1 across the screen: on a width of 1920, x = 1440 gives 0.5. A zero-sized
    // axis falls back to the centre.
    const float ndc_x = pixels_.x > 0.0f ? screen.x / pixels_.x * 2.0f - 1.0f : 0.0f;
    const float ndc_y = pixels_.y > 0.0f ? screen.y / pixels_.y * 2.0f - 1.0f : 0.0f;
    const Engine::Vector3 direction =
        forward_ + right_ * (ndc_x * tan_half_fov_ * Aspect(pixels_)) + up_ * (ndc_y * tan_half_fov_);
    return {position_, direction / direction.Magnitude()};
}

Engine::Vector3 TouchCamera::WorldToViewportPoint(Engine::Vector3 world) const {
    const Engine::Vector3 v = world - position_;
    const float depth = Engine::Vector3::Dot(v, forward_);
    // Dividing by depth undoes the perspective; the sign of z tells whether the point lies in
    // front, since x and y come out mirrored behind the camera.
    const float x = Engine::Vector3::Dot(v, right_) / (depth * tan_half_fov_ * Aspect(pixels_));
    const float y = Engine::Vector3::Dot(v, up_) / (depth * tan_half_fov_);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

Engine::Vector3 TouchCamera::WorldToScreenPoint(Engine::Vector3 world) const {
    const Engine::Vector3 viewport = WorldToViewportPoint(world);
    // This reverses ScreenPointToRay's mapping: 0.5 becomes viewport 0.75, and 0.75 * 1920 is 1440
    // again.
    return {viewport.x * pixels_.x, viewport.y * pixels_.y, viewport.z};
}

}  // namespace Lumivane::Gameplay::Judgement

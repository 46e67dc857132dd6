/*
 * Keeps the list of enabled cameras in drawing-depth order and converts points between world,
 * viewport and screen space. Enabling a camera or changing its depth sorts the shared list again,
 * and Main and AllCameras read it in that order. The conversions build on PixelRect, which gives
 * the aspect for the projection and the offset and size for screen points. Matrices are computed
 * afresh on each call, so they follow the current transform, target and lens settings. In viewport
 * and screen points, z is the distance along the camera's forward axis.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Depth along the camera's forward axis as the normalised device z of the projection.
float NdcDepth(const Matrix4x4& projection, float distance) {
    // View space looks down negative z, hence the sign. Under perspective w equals distance, so a
    // distance of zero has no finite depth.
    const Vector4 clip = projection * Vector4{0.0f, 0.0f, -distance, 1.0f};
    return clip.z / clip.w;
}

}  // namespace

std::vector<Camera*>& Camera::Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

const std::vector<Camera*>& Camera::AllCameras() {
    return Enabled();
}

Camera* Camera::Main() {
    for (Camera* camera : Enabled())
        if (camera->main_)
            return camera;
    return nullptr;
}

void Camera::SortCameras() {
    // The stable sort leaves cameras of equal depth in their existing order instead of shuffling
    // them on each change.
    std::stable_sort(Enabled().begin(), Enabled().end(),
                     [](const Camera* a, const Camera* b) { return a->depth_ < b->depth_; });
}

void Camera::SetDepth(float depth) {
    depth_ = depth;
    SortCameras();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
    SortCameras();
}

void Camera::OnDisable() {
    std::vector<Camera*>& cameras = Enabled();
    // Removal keeps the order of the rest, so no new sort is needed.
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// The camera's own mode wins, then the global setting, then the projection type, so Default is
// never returned.
TransparencySortMode Camera::EffectiveSortMode() const {
    TransparencySortMode mode = sort_mode_;
    if (mode == TransparencySortMode::Default)
        mode = GraphicsSettings::transparency_sort_mode;
    if (mode == TransparencySortMode::Default)
        mode = orthographic_ ? TransparencySortMode::Orthographic : TransparencySortMode::Perspective;
    return mode;
}

Vector3 Camera::EffectiveSortAxis() const {
    return GraphicsSettings::transparency_sort_axis;
}

float Camera::SortDistance(Vector3 world_point) const {
    const Transform& transform = GetTransform();
    switch (EffectiveSortMode()) {
        case TransparencySortMode::CustomAxis:
            return Vector3::Dot(world_point, EffectiveSortAxis());
        case TransparencySortMode::Orthographic:
            return Vector3::Dot(world_point - transform.Position(), transform.Forward());
        default:
            // The squared distance orders points as the true distance would, without a square
            // root, but it is not in the same units as the other modes.
            return (world_point - transform.Position()).SqrMagnitude();
    }
}

int Camera::TargetWidth() const {
    const RenderTarget* target = TargetTexture();
    return target != nullptr ? target->Width() : Screen::Width();
}

int Camera::TargetHeight() const {
    const RenderTarget* target = TargetTexture();
    return target != nullptr ? target->Height() : Screen::Height();
}

Rect Camera::PixelRect() const {
    const float width = static_cast<float>(TargetWidth());
    const float height = static_cast<float>(TargetHeight());
    // Edges are clamped, not the size, so a rect hanging off the target is cut: x from -0.25 to
    // 0.75 on an 800 pixel target covers 0 to 600.
    const float x_min = std::clamp(rect_.XMin(), 0.0f, 1.0f) * width;
    const float y_min = std::clamp(rect_.YMin(), 0.0f, 1.0f) * height;
    const float x_max = std::clamp(rect_.XMax(), 0.0f, 1.0f) * width;
    const float y_max = std::clamp(rect_.YMax(), 0.0f, 1.0f) * height;
    return Rect::MinMaxRect(x_min, y_min, x_max, y_max);
}

int Camera::PixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}

int Camera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // An empty rect yields 1, which avoids a division by zero here.
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

// Maps the near plane to device z -1 and the far plane to 1, as OpenGL expects. Only the non-zero
// entries are written, so this relies on a new Matrix4x4 starting as zeros.
Matrix4x4 Camera::ProjectionMatrix() const {
    Matrix4x4 p;
    const float depth = far_ - near_;
    if (orthographic_) {
        const float half_height = orthographic_size_;
        // The orthographic size is half the visible height: size 5 at aspect 2 shows 20 by 10
        // units.
        const float half_width = half_height * Aspect();
        p(0, 0) = 1.0f / half_width;
        p(1, 1) = 1.0f / half_height;
        p(2, 2) = -2.0f / depth;
        p(2, 3) = -(far_ + near_) / depth;
        p(3, 3) = 1.0f;
    } else {
        // The field of view is vertical and in degrees; 90 gives f = 1.
        const float f = 1.0f / std::tan(field_of_view_ * 0.5f * kDegreesToRadians);
        p(0, 0) = f / Aspect();
        p(1, 1) = f;
        p(2, 2) = -(far_ + near_) / depth;
        p(2, 3) = -2.0f * far_ * near_ / depth;
        p(3, 2) = -1.0f;
    }
    return p;
}

// The transform's scale is left out so that it cannot distort the view. The z flip turns the
// transform's forward into the negative z that the projection looks along.
Matrix4x4 Camera::CameraToWorldMatrix() const {
    const Transform& transform = GetTransform();
    return Matrix4x4::TRS(transform.Position(), transform.Rotation(), Vector3::One()) *
           Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    return CameraToWorldMatrix().Inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector4 view = WorldToCameraMatrix() * Vector4{world, 1.0f};
    const Vector4 clip = ProjectionMatrix() * view;
    // A point in the camera's own plane has w = 0 under perspective; dividing by 1 keeps the
    // result finite.
    const float w = clip.w != 0.0f ? clip.w : 1.0f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

// Undoes WorldToViewportPoint: the distance in z is first turned into device depth, then the point
// goes back through the inverse view-projection.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Matrix4x4 projection = ProjectionMatrix();
    const Vector3 ndc{viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f, NdcDepth(projection, viewport.z)};
    const Matrix4x4 inverse = (projection * WorldToCameraMatrix()).Inverse();
    return inverse.MultiplyPoint(ndc);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Measured from the corner of the camera's rect, not the screen's, so points outside the rect fall
// outside 0 to 1.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect pixels = PixelRect();
    const float width = pixels.width > 0.0f ? pixels.width : 1.0f;
    const float height = pixels.height > 0.0f ? pixels.height : 1.0f;
    return {(screen.x - pixels.x) / width, (screen.y - pixels.y) / height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    const Rect pixels = PixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

// The ray starts on the near plane, not at the camera's position, and passes through the same
// viewport point on the far plane. This works for both projections, since orthographic rays do not
// meet at the camera.
Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 near_point = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    const Vector3 far_point = ViewportToWorldPoint({viewport.x, viewport.y, far_});
    return Ray(near_point, far_point - near_point);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace Engine

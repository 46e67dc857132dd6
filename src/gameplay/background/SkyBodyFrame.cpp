/*
 * Derives per-camera values for drawing the sky from the camera's projection, pixel size and
 * orientation. For gathers them in one pass, using the three static helpers for the yes/no tests
 * and the texture size. The two sets of vectors it ends with are inverses of each other: one turns
 * a screen position into a ray, the other turns a direction back into a screen position.
 */
#include "gameplay/background/SkyBodyFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Lumivane::Gameplay::Background {

bool SkyBodyFrame::IsSymmetric(const Engine::Matrix4x4& projection) {
    return projection(0, 1) == 0.0f && projection(1, 0) == 0.0f && projection(0, 3) == 0.0f &&
           projection(1, 3) == 0.0f && std::abs(projection(0, 2)) < 1e-6f &&
           std::abs(projection(1, 2)) < 1e-6f;
}

bool SkyBodyFrame::IsSingleHemisphere(float forward_z, float min_cosine) {
    // The bounds below hold for a half-angle under 90 degrees; a wider cone, or a NaN cosine, is
    // refused here.
    if (!(min_cosine > 0.0f)) {
        return false;
    }
    // The z of the cone's rays runs between cos(forward angle ± half-angle).
    const float forward_sine = std::sqrt(std::max(0.0f, 1.0f - forward_z * forward_z));
    const float cone_sine = std::sqrt(std::max(0.0f, 1.0f - min_cosine * min_cosine));
    // These are cos(a - b) and cos(a + b). With forward_z 0.8 and min_cosine 0.8 the range is 0.64
    // ± 0.36, so lowest is 0.28 and the view passes; with forward_z 0.6 lowest is 0 and it fails.
    const float highest = forward_z * min_cosine + forward_sine * cone_sine;
    const float lowest = forward_z * min_cosine - forward_sine * cone_sine;
    return highest < -kHemisphereMargin || lowest > kHemisphereMargin;
}

// 1920 pixels give 480; 1 pixel gives 0.25, which rounds to 0 and is raised to 1 so that the
// texture size stays valid.
int SkyBodyFrame::BodyExtent(int pixels) {
    return std::max(1, Engine::Mathf::RoundToInt(static_cast<float>(pixels) * kBodyScale));
}

SkyBodyFrame SkyBodyFrame::For(const Engine::Camera& camera) {
    SkyBodyFrame frame;
    frame.perspective = !camera.Orthographic();
    const Engine::Matrix4x4 projection = camera.ProjectionMatrix();
    frame.symmetric = IsSymmetric(projection);
    frame.body_width = BodyExtent(camera.PixelWidth());
    frame.body_height = BodyExtent(camera.PixelHeight());

    const Engine::Transform& transform = camera.GetTransform();
    const Engine::Vector3 forward = transform.Forward();
    const Engine::Vector3 right = transform.Right();
    const Engine::Vector3 up = transform.Up();
    if (frame.perspective) {
        // The corner farthest from forward has the smallest cosine and sets the cone that encloses
        // the whole view.
        float min_cosine = 1.0f;
        for (Engine::Vector3 corner : {Engine::Vector3{0, 0, 0}, Engine::Vector3{1, 0, 0},
                                       Engine::Vector3{0, 1, 0}, Engine::Vector3{1, 1, 0}}) {
            const Engine::Vector3 direction = camera.ViewportPointToRay(corner).direction;
            min_cosine = std::min(min_cosine, Engine::Vector3::Dot(forward, direction));
        }
        frame.single_hemisphere = IsSingleHemisphere(forward.z, min_cosine);
    }

    // x and y are half the view's width and height at distance 1 along forward.
    const float x = 1.0f / projection(0, 0);
    const float y = 1.0f / projection(1, 1);
    frame.ray0 = forward - right * x - up * y;
    frame.ray_x = right * (2.0f * x);
    frame.ray_y = up * (2.0f * y);
    frame.body_right = right / (2.0f * x);
    frame.body_up = up / (2.0f * y);
    frame.body_forward = forward;
    return frame;
}

}  // namespace Lumivane::Gameplay::Background

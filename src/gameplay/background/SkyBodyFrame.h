#pragma once

// What the sky needs to know about one camera at the start of its rendering: whether its view
// allows the cached sky body (a perspective, symmetric and unshifted projection), whether the
// whole view lies on one side of the world's z = 0 plane of directions (so the sky shader can
// skip the other hemisphere), the size of the quarter-resolution body texture, and the rays the
// body pass and the sky shader map between screen and direction with. A plain value type.
// Main thread only (it reads a camera).

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
}

namespace Lumivane::Gameplay::Background {

struct SkyBodyFrame {
    static constexpr float kBodyScale = 0.25f;
    // The view must keep this far (as the z of a unit direction) from the horizon plane.
    static constexpr float kHemisphereMargin = 0.15f;

    static SkyBodyFrame For(const Engine::Camera& camera);

    // m01, m10, m03 and m13 are 0 and |m02|, |m12| are below 1e-6.
    static bool IsSymmetric(const Engine::Matrix4x4& projection);
    // The view cone around a forward direction with z forward_z and half-angle cosine
    // min_cosine lies wholly above z = 0.15 or wholly below z = -0.15.
    static bool IsSingleHemisphere(float forward_z, float min_cosine);
    // A quarter of a pixel extent, rounded half to even, at least 1.
    static int BodyExtent(int pixels);

    bool perspective = false;
    bool symmetric = false;
    bool single_hemisphere = false;
    int body_width = 1;
    int body_height = 1;
    // Body pass: the ray through the bottom-left corner and the steps across and up the screen.
    Engine::Vector3 ray0;
    Engine::Vector3 ray_x;
    Engine::Vector3 ray_y;
    // Sky shader: direction to body texture coordinates (right / 2x, up / 2y, forward).
    Engine::Vector3 body_right;
    Engine::Vector3 body_up;
    Engine::Vector3 body_forward;
};

}  // namespace Lumivane::Gameplay::Background

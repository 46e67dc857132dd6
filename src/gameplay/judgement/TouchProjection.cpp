/*
 * Casts screen points as rays from the touch camera and intersects them with planes: the ground
 * for a lane, z = 0 for a place on a track. A miss travels as a value, not an error: an infinite
 * point, lane -1 or a default TrackHit.
 */
#include "gameplay/judgement/TouchProjection.h"

#include <limits>

#include "engine/math/Matrix4x4.h"
#include "gameplay/notes/Track.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Judgement {

namespace {

Engine::Vector3 NormalisedIfLong(Engine::Vector3 v) {
    const float length = v.Magnitude();
    return length > Engine::Vector3::kNormalizeEpsilon ? v / length : v;
}

}  // namespace

Engine::Vector3 TouchProjection::GroundHit(const ScreenRay& ray) {
    if (ray.direction.y < 0.0f) {
        // Solves origin.y + t * direction.y = 0: from height 10 with direction.y -0.5, t is 20.
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return {kInfinity, kInfinity, kInfinity};
}

int TouchProjection::LaneAt(const TouchCamera& camera, Engine::Vector2 screen) {
    const Engine::Vector3 hit = GroundHit(camera.ScreenPointToRay(screen));
    // The negated range also sends the infinite miss and a NaN to -1.
    if (!(hit.z >= -6.0f && hit.z <= 10.0f)) {
        return -1;
    }
    return Runtime::LaneGeometry::LaneAt(hit.x, hit.z);
}

Engine::Vector3 TouchProjection::PlaneHit(const ScreenRay& ray,
                                          Engine::Vector3 plane_point,
                                          Engine::Vector3 plane_normal) {
    const Engine::Vector3 n = NormalisedIfLong(plane_normal);
    // A ray parallel to the plane makes the divisor zero; ProjectOntoTrack rules that out by
    // requiring a positive direction.z.
    const float t =
        Engine::Vector3::Dot(n, plane_point - ray.origin) / Engine::Vector3::Dot(n, ray.direction);
    return ray.origin + ray.direction * t;
}

bool TouchProjection::IsVisible(const TouchCamera& camera, Engine::Vector3 world) {
    const Engine::Vector3 towards = NormalisedIfLong(world - camera.Position());
    // A point behind the camera can still map into the 0 to 1 viewport range, so its side is
    // settled first.
    if (Engine::Vector3::Dot(towards, camera.Forward()) <= 0.0f) {
        return false;
    }
    const Engine::Vector3 viewport = camera.WorldToViewportPoint(world);
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f;
}

TouchProjection::TrackHit TouchProjection::ProjectOntoTrack(Engine::Vector2 screen,
                                                            const Notes::Track& track,
                                                            const TouchCamera& camera) {
    const ScreenRay ray = camera.ScreenPointToRay(screen);
    if (ray.direction.z <= 0.0f) {
        return {};
    }
    const Engine::Vector3 p = PlaneHit(ray, Engine::Vector3::Zero(), Engine::Vector3::Forward());
    if (!IsVisible(camera, p)) {
        return {};
    }
    const Engine::Vector3 local = track.LocalToWorld().Inverse().MultiplyPoint3x4(p);
    // Only the sideways offset is scaled: local x 1.5 on a track of width 3 gives u 0.5.
    return {true, local.x / track.Width(), local.z};
}

}  // namespace Lumivane::Gameplay::Judgement

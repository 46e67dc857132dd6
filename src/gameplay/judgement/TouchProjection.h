#pragma once

// Where a touch lands: the lane under a screen point, and the point's place across a track (u in
// track widths, v the depth from the track's line). Static; any thread.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "gameplay/judgement/TouchCamera.h"
#include "gameplay/notes/TouchPoint.h"

namespace Lumivane::Gameplay::Notes {
class Track;
}

namespace Lumivane::Gameplay::Judgement {

class TouchProjection {
  public:
    struct TrackHit {
        bool hit = false;
        float u = 0.0f;
        float v = 0.0f;
    };

    static ScreenRay ScreenRayOf(const TouchCamera& camera, Engine::Vector2 screen) {
        return camera.ScreenPointToRay(screen);
    }
    // The point of the ground plane y = 0 on the ray, or positive infinity when it never gets there.
    static Engine::Vector3 GroundHit(const ScreenRay& ray);
    // -1 unless the ground point lies within 6 before and 10 beyond the judgement line.
    static int LaneAt(const TouchCamera& camera, Engine::Vector2 screen);
    static Engine::Vector3 PlaneHit(const ScreenRay& ray,
                                    Engine::Vector3 plane_point,
                                    Engine::Vector3 plane_normal);
    // In front of the camera and inside the screen, borders included.
    static bool IsVisible(const TouchCamera& camera, Engine::Vector3 world);
    // A touch point with the lane under its position.
    static Notes::TouchPoint PointAt(const TouchCamera& camera,
                                     int id,
                                     Engine::Vector2 position,
                                     Notes::InputPhase phase) {
        return {LaneAt(camera, position), id, position, phase};
    }
    static TrackHit ProjectOntoTrack(Engine::Vector2 screen,
                                     const Notes::Track& track,
                                     const TouchCamera& camera);
};

}  // namespace Lumivane::Gameplay::Judgement

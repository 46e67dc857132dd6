/*
 * Places a track and the points across it in the world and derives its length and touch zone.
 * SetRotation is the one place that changes the angle, so the two quaternions built from it stay
 * in step.
 */
#include "gameplay/notes/Track.h"

#include <algorithm>

#include "engine/math/Quaternion.h"
#include "gameplay/notes/INotePresenter.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Notes {

void Track::SetRotation(float degrees) {
    rotation_ = degrees;
    turn_ = Engine::Quaternion::Euler(0.0f, 0.0f, degrees);
    frame_rotation_ = Engine::Quaternion::Euler(degrees + 90.0f, -90.0f, -90.0f);
}

Engine::Vector3 Track::PlacedOrigin() const {
    // The display origin is set only along with the view, so a hidden track uses its stored
    // origin.
    return IsVisible() ? display_origin_ : Engine::Vector3{position_x_, position_y_, 0.0f};
}

Engine::Vector3 Track::PlacedPoint(float across) const {
    const Engine::Quaternion turn = Engine::Quaternion::AngleAxis(rotation_, Engine::Vector3::Forward());
    return PlacedOrigin() + turn * Engine::Vector3{across * width_, 0.0f, 0.0f};
}

Engine::Matrix4x4 Track::LocalToWorld() const {
    return Engine::Matrix4x4::TRS(Engine::Vector3{position_x_, position_y_, 0.0f}, frame_rotation_,
                                  Engine::Vector3::One());
}

float Track::Length() const {
    return Runtime::LaneGeometry::TimeToDistance(EndPosition() - Position());
}

Track::TouchZone Track::TouchZoneLimits(float note_width) const {
    // Half the note's world width plus a quarter. On a track 8 wide, a note of 0.8 gives 4.0, so
    // lateral 4.0 and depth 2.5; one of 0.1 gives 0.5, raised to 1.5 and 2.0.
    const float z = width_ * note_width * 0.5f * 1.25f;
    return {std::max(z, 1.5f), std::clamp(z, 2.0f, 2.5f)};
}

void Track::UpdateDisplay(double position, int time_ms, const GroupSettings&, INotePresenter& presenter) {
    presenter.Display(*this, position, time_ms);
}

}  // namespace Lumivane::Gameplay::Notes

#pragma once

// A moving track: a strip from its origin along which track taps, catches and slides travel, shown
// from its start time to its end time. Main thread only.

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include "gameplay/notes/INoteObject.h"
#include "gameplay/notes/TrackDrawRecord.h"
#include "gameplay/notes/VisualObject.h"

namespace Lumivane::Gameplay::Notes {

class Track : public LongVisualObject, public INoteObject {
  public:
    // How far from a note's centre a touch still counts, in world units.
    struct TouchZone {
        float lateral;
        float depth;
    };

    bool HasNotes() const { return has_notes_; }
    void SetHasNotes(bool has_notes) { has_notes_ = has_notes; }
    // Position in the group's track list; candidates of the track pass are sorted by it.
    int OrderIndex() const { return order_index_; }
    void SetOrderIndex(int index) { order_index_ = index; }

    // Colour components 0 to 255, red, green, blue, alpha.
    const std::array<int, 4>& Color() const { return color_; }
    void SetColor(const std::array<int, 4>& color) { color_ = color; }
    // World position of the origin (z 0).
    float PositionX() const { return position_x_; }
    float PositionY() const { return position_y_; }
    void SetOrigin(float x, float y) {
        position_x_ = x;
        position_y_ = y;
    }
    // Degrees about the origin.
    float Rotation() const { return rotation_; }
    void SetRotation(float degrees);
    // The rotation as the turn about the forward axis, Euler(0, 0, rotation), and as the local
    // frame's rotation, Euler(rotation + 90, -90, -90). They are kept with the angle, which is set
    // when the chart is read, because every note on the track is turned by them each frame.
    const Engine::Quaternion& Turn() const { return turn_; }
    const Engine::Quaternion& FrameRotation() const { return frame_rotation_; }
    // World units.
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }

    // Where the presenter placed the track's origin this frame; it sets this with the view.
    void SetDisplayOrigin(Engine::Vector3 origin) { display_origin_ = origin; }
    // The display origin while the track is shown, else (x, y, 0).
    Engine::Vector3 PlacedOrigin() const;
    // The world point `across` track widths from the placed origin, turned by the track's rotation
    // about the forward axis (z 0 relative to the origin).
    Engine::Vector3 PlacedPoint(float across) const;

    // Written by the note visuals while the track is shown; read by the track batch.
    TrackDrawRecord& Draw() { return draw_; }
    const TrackDrawRecord& Draw() const { return draw_; }

    // Local to world: at (x, y, 0), turned by FrameRotation(), unit scale.
    Engine::Matrix4x4 LocalToWorld() const;
    // World length from its start to its end at the current note speed.
    float Length() const;
    TouchZone TouchZoneLimits(float note_width) const;

    void UpdateDisplay(double position,
                       int time_ms,
                       const GroupSettings& settings,
                       INotePresenter& presenter) override;
    void UpdateJudging(int, const GroupSettings&, INoteJudgeQueue*) override {}
    void Restart(int) override {}
    void Clear() override { Despawn(); }

  private:
    bool has_notes_ = false;
    int order_index_ = 0;
    std::array<int, 4> color_{};
    float position_x_ = 0.0f;
    float position_y_ = 0.0f;
    float rotation_ = 0.0f;
    Engine::Quaternion turn_ = Engine::Quaternion::Euler(0.0f, 0.0f, 0.0f);
    Engine::Quaternion frame_rotation_ = Engine::Quaternion::Euler(90.0f, -90.0f, -90.0f);
    float width_ = 0.0f;
    Engine::Vector3 display_origin_{};
    TrackDrawRecord draw_;
};

}  // namespace Lumivane::Gameplay::Notes

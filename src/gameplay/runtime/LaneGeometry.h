#pragma once

// Where the four lanes lie on the note plane and how scroll positions become world distances.
// The note speed is written by the gameplay manager when the player's setting is applied and read
// by every time-to-distance conversion. Main thread only.

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace Lumivane::Gameplay::Runtime {

class LaneGeometry {
  public:
    static constexpr int kLaneCount = 4;
    // World x of lanes 0 to 3, left to right.
    static constexpr float kLaneX[kLaneCount] = {-4.5f, -1.5f, 1.5f, 4.5f};

    // (x of the lane, 0, 0); a lane outside 0 to 3 throws IndexOutOfRangeException.
    static Engine::Vector3 LanePosition(int lane);
    // 1.15 for the two edge lanes, 1.1 for the others.
    static float LaneHeightFactor(int lane);
    // The lane under a point (x, z) of the note plane, z in world units from the judgement line;
    // -1 beside the lanes from z 5 on, the edge lane beside them nearer than that.
    static int LaneAt(float x, float z);
    // The screen rectangle in which a touch still counts for a lane whose centre lies at (x, y):
    // half width x 1.1 to each side, x 1.15 on an edge lane's outer side (the side away from its
    // neighbour lane, whose screen x is given), half height x the lane's height factor up and down.
    static Engine::Rect LaneTouchRect(int lane,
                                      float neighbour_screen_x,
                                      float x,
                                      float y,
                                      float half_width,
                                      float half_height);

    // World distance of a scroll-position difference in ms at the current note speed.
    static float TimeToDistance(double ms);
    static float NoteSpeed() { return note_speed_; }
    static void SetNoteSpeed(float speed) { note_speed_ = speed; }

  private:
    static inline float note_speed_ = 1.0f;
};

}  // namespace Lumivane::Gameplay::Runtime

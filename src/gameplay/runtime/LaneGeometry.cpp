/*
 * Converts lanes to positions and touch rectangles, positions back to lanes, and time to travel
 * distance.
 */
#include "gameplay/runtime/LaneGeometry.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Runtime {

Engine::Vector3 LaneGeometry::LanePosition(int lane) {
    if (lane < 0 || lane >= kLaneCount) {
        throw Engine::IndexOutOfRangeException();
    }
    return {kLaneX[lane], 0.0f, 0.0f};
}

float LaneGeometry::LaneHeightFactor(int lane) {
    return lane == 0 || lane == kLaneCount - 1 ? 1.15f : 1.1f;
}

int LaneGeometry::LaneAt(float x, float z) {
    const float half = std::fabs(kLaneX[1] - kLaneX[0]) / 2.0f;
    // Only points at z of 5 or more can miss the lanes; nearer ones beyond the sides fall to the
    // first or last lane.
    if (z >= 5.0f && (x < kLaneX[0] - half || x > kLaneX[3] + half)) {
        return -1;
    }
    // Relies on kLaneX ascending with even spacing. A point exactly on a border belongs to the
    // lane on its right.
    for (int lane = 0; lane < kLaneCount - 1; ++lane) {
        if (x < kLaneX[lane] + half) {
            return lane;
        }
    }
    return kLaneCount - 1;
}

Engine::Rect LaneGeometry::LaneTouchRect(int lane,
                                         float neighbour_screen_x,
                                         float x,
                                         float y,
                                         float half_width,
                                         float half_height) {
    float left = half_width * 1.1f;
    float right = half_width * 1.1f;
    // An edge lane widens only on the side away from its neighbour: a half width of 100 reaches
    // 115 outward and 110 inward. Comparing screen positions finds that side even if the view is
    // mirrored.
    if (lane == 0 || lane == kLaneCount - 1) {
        (neighbour_screen_x < x ? right : left) = half_width * 1.15f;
    }
    const float vertical = half_height * LaneHeightFactor(lane);
    return Engine::Rect::MinMaxRect(x - left, y - vertical, x + right, y + vertical);
}

float LaneGeometry::TimeToDistance(double ms) {
    // A note speed of 4 over 500 ms gives 50.
    return static_cast<float>(static_cast<double>(note_speed_) * ms * 25.0 / 1000.0);
}

}  // namespace Lumivane::Gameplay::Runtime

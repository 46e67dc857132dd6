#pragma once

// Placement of a note across its track: the track and x and width in track widths. Shared by track
// taps, catches and slide nodes. Main thread only.

#include "engine/math/Vector3.h"

namespace Lumivane::Gameplay::Notes {

class Track;

class TrackPlaced {
  public:
    Notes::Track* Track() const { return track_; }
    void SetTrack(Notes::Track* track) { track_ = track; }
    float X() const { return x_; }
    void SetX(float x) { x_ = x; }
    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    // The note's point on its placed track (z 0 relative to the track's origin).
    Engine::Vector3 PlacedPosition() const;

  private:
    Notes::Track* track_ = nullptr;  // Owned by the chart's track block.
    float x_ = 0.0f;
    float width_ = 0.0f;
};

}  // namespace Lumivane::Gameplay::Notes

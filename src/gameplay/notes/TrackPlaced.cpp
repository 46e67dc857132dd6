/*
 * Finds a note's world point through its track, or a default vector without one.
 */
#include "gameplay/notes/TrackPlaced.h"

#include "gameplay/notes/Track.h"

namespace Lumivane::Gameplay::Notes {

Engine::Vector3 TrackPlaced::PlacedPosition() const {
    return track_ != nullptr ? track_->PlacedPoint(x_) : Engine::Vector3{};
}

}  // namespace Lumivane::Gameplay::Notes

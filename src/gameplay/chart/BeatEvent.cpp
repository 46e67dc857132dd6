/*
 * Checks the beat count before storing it, so a refused value leaves the previous count, 4 at
 * first, in place.
 */
#include "gameplay/chart/BeatEvent.h"

#include "engine/base/Exceptions.h"

namespace Lumivane::Gameplay::Chart {

void BeatEvent::SetBeatsPerMeasure(int value) {
    if (value <= 0) {
        throw Engine::ArgumentOutOfRangeException("value",
                                                  "The number of beats per measure must be positive.");
    }
    beats_per_measure_ = value;
}

}  // namespace Lumivane::Gameplay::Chart

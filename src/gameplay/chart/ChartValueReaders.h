#pragma once

// Typed reads of statement arguments beyond numbers: the easing letter of a slide node. Main thread
// or any one thread at a time.

#include "gameplay/chart/ParametersReader.h"
#include "gameplay/runtime/EasingType.h"

namespace Lumivane::Gameplay::Chart {

class ChartValueReaders {
  public:
    // After an optional ',' (blanks before it skipped, none after it): one character, b Bezier,
    // i SineIn, o SineOut, anything else Straight. A ')' or ',' in its place, or the end of the input,
    // reads as Straight and is left for the list to consume.
    static Runtime::EasingType ReadEasing(ParametersReader& parameters);
};

}  // namespace Lumivane::Gameplay::Chart

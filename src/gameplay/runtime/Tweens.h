#pragma once

// Factories of the tweens the gameplay uses, with their sum and scale functions made once. Any
// thread.

#include "gameplay/runtime/Tween.h"

namespace Lumivane::Gameplay::Runtime {

class Tweens {
  public:
    // Scaling truncates the float product towards zero.
    static Tween<int> CreateInt();
    static Tween<float> CreateFloat();
    // Scaling in double precision.
    static Tween<double> CreateDouble();
};

}  // namespace Lumivane::Gameplay::Runtime

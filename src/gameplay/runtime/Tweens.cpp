/*
 * Supplies the functions a tween blends with; the lambdas capture nothing, so they convert to
 * plain function pointers.
 */
#include "gameplay/runtime/Tweens.h"

namespace Lumivane::Gameplay::Runtime {

Tween<int> Tweens::CreateInt() {
    // Each end is truncated before the sum: halfway from 1 to 3 gives 0 + 1 = 1.
    return Tween<int>([](int a, int b) { return a + b; },
                      [](float f, int v) { return static_cast<int>(f * static_cast<float>(v)); });
}

Tween<float> Tweens::CreateFloat() {
    return Tween<float>([](float a, float b) { return a + b; }, [](float f, float v) { return f * v; });
}

Tween<double> Tweens::CreateDouble() {
    return Tween<double>([](double a, double b) { return a + b; },
                         [](float f, double v) { return static_cast<double>(f) * v; });
}

}  // namespace Lumivane::Gameplay::Runtime

#pragma once

// Progress curves for tweens: each maps t in [0, 1] to eased progress. Pure functions, usable as
// plain function pointers; any thread.

namespace Lumivane::Gameplay::Runtime {

class Easing {
  public:
    static float Linear(float t) { return t; }
    static float QuadIn(float t) { return t * t; }
    static float CubicIn(float t) { return t * t * t; }
    static float SineIn(float t);
    static float QuadOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
    static float CubicOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }
    static float SineOut(float t);
    static float ExpoOut(float t);
    static float ExpoIn(float t);
};

}  // namespace Lumivane::Gameplay::Runtime

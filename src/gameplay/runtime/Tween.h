#pragma once

// A value moving from one end point to another over a duration in seconds, eased by a progress
// curve. The sum and scale functions are plain function pointers, so a tween allocates nothing;
// Tweens makes the usual ones. Not shared between threads.
// The engine's TweenRunner is the tweening library for user-interface fades and scales; gameplay values
// use this one instead, advanced by the play's own frame time so they pause and step with it.

#include <cmath>
#include <limits>

#include "gameplay/runtime/Easing.h"

namespace Lumivane::Gameplay::Runtime {

template <class T>
class Tween {
  public:
    using Add = T (*)(T, T);
    using Scale = T (*)(float, T);
    using Curve = float (*)(float);

    Tween(Add add, Scale scale) : add_(add), scale_(scale) {}

    Tween& WithEasing(Curve easing) {
        easing_ = easing;
        return *this;
    }
    Tween& Restart(T from, T to, float duration_s) {
        from_ = from;
        to_ = to;
        duration_ = duration_s;
        elapsed_ = 0.0f;
        return *this;
    }
    // Advances by dt seconds and returns the value there; past the duration it stays at `to`.
    T Advance(float dt_s) {
        elapsed_ += dt_s;
        float p = elapsed_ / duration_;
        if (std::isnan(p)) {
            p = 0.0f;
        } else if (std::isinf(p)) {
            p = 1.0f;
        }
        p = p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p);
        const float e = easing_(p);
        return add_(scale_(1.0f - e, from_), scale_(e, to_));
    }

    T From() const { return from_; }
    T To() const { return to_; }
    float Duration() const { return duration_; }
    float Elapsed() const { return elapsed_; }

  private:
    Add add_;
    Scale scale_;
    Curve easing_ = &Easing::Linear;
    T from_{};
    T to_{};
    float duration_ = std::numeric_limits<float>::infinity();
    float elapsed_ = 0.0f;
};

}  // namespace Lumivane::Gameplay::Runtime

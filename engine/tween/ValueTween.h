#pragma once

// A tween of one value (float, Vector2, Vector3 or Color) from a start to an end value, written
// through a setter every time it advances. A To tween reads its start from a getter when its delay
// has passed (or when its sequence reaches it), so it continues from wherever the value is then.
// Main thread only.

#include <functional>
#include <utility>

#include "engine/tween/TweenNode.h"

namespace Engine {

template <typename T>
class ValueTween final : public TweenNode {
  public:
    // Reads the start value from getter when it starts.
    ValueTween(TweenRegistry& registry,
               std::function<T()> getter,
               std::function<void(T)> setter,
               T end,
               float duration)
        : TweenNode(registry, duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}
    // Starts from the given value.
    ValueTween(TweenRegistry& registry, std::function<void(T)> setter, T start, T end, float duration)
        : TweenNode(registry, duration), setter_(std::move(setter)), start_(start), end_(end) {}

  private:
    void Start() override {
        if (getter_) {
            start_ = getter_();
        }
    }

    void Apply(double local) override {
        const double duration = Duration();
        const float progress = duration > 0.0 ? static_cast<float>(local / duration) : 1.0f;
        // The ends are written exactly, not as the result of the interpolation.
        if (progress >= 1.0f) {
            setter_(end_);
        } else if (progress <= 0.0f) {
            setter_(start_);
        } else {
            setter_(start_ + (end_ - start_) * EaseValue(ease, progress));
        }
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{};
    T end_;
};

}  // namespace Engine

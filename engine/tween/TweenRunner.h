#pragma once

// Creates and plays tweens: float, Vector2, Vector3 and Color values moved from a start to an end
// value over a duration with an easing curve, after an optional delay, on scaled or unscaled time,
// and sequences of them with callbacks. The runner owns every tween and sequence; callers keep
// weak handles (TweenHandle, SequenceHandle). A new tween plays from the next Update.
//
// The application loop updates Default() once per frame at Update time; tests make their own
// runners and update them by hand. Tweens in a runner advance in the order they were created.
// Values of a play use the gameplay's own Tween<T> instead, which the play advances by its frame
// time. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"

namespace Engine {

class TweenNode;
class TweenRegistry;

class TweenRunner {
  public:
    TweenRunner();
    // Drops every tween without completing it.
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    // The runner of the application loop.
    static TweenRunner& Default();

    // From the value getter reads when the tween starts to end, over duration seconds.
    TweenHandle To(std::function<float()> getter,
                   std::function<void(float)> setter,
                   float end,
                   float duration);
    TweenHandle To(std::function<Vector2()> getter,
                   std::function<void(Vector2)> setter,
                   Vector2 end,
                   float duration);
    TweenHandle To(std::function<Vector3()> getter,
                   std::function<void(Vector3)> setter,
                   Vector3 end,
                   float duration);
    TweenHandle To(std::function<Color()> getter,
                   std::function<void(Color)> setter,
                   Color end,
                   float duration);
    // From start to end, over duration seconds.
    TweenHandle FromTo(std::function<void(float)> setter, float start, float end, float duration);
    TweenHandle FromTo(std::function<void(Vector2)> setter, Vector2 start, Vector2 end, float duration);
    TweenHandle FromTo(std::function<void(Vector3)> setter, Vector3 start, Vector3 end, float duration);
    TweenHandle FromTo(std::function<void(Color)> setter, Color start, Color end, float duration);
    // An empty sequence to fill through its handle before the next Update.
    SequenceHandle Sequence();

    // Advances every tween by the frame's scaled or unscaled seconds, as each tween's time mode
    // says; finished ones run OnComplete and are dropped. A callback that throws is logged and its
    // tween killed.
    void Update(float delta_time, float unscaled_delta_time);

    // Kill the top-level tweens and sequences with that target or id, or all; each returns how
    // many it killed. With complete they jump to their end and run OnComplete first.
    int KillByTarget(const void* target, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillAll(bool complete = false);

    // Top-level tweens and sequences still playing or waiting.
    std::size_t ActiveCount() const;

  private:
    template <typename T>
    TweenHandle AddTo(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
    template <typename T>
    TweenHandle AddFromTo(std::function<void(T)> setter, T start, T end, float duration);
    // Makes node a top-level tween of this runner; returns its handle number.
    std::uint64_t Adopt(std::unique_ptr<TweenNode> node);

    std::shared_ptr<TweenRegistry> registry_;
};

}  // namespace Engine

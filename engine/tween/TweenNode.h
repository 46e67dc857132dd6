#pragma once

// The common part of everything a TweenRunner plays: a value tween or a sequence. It keeps the
// settings (ease, delay, time mode, id, target, callbacks) and moves its own clock; subclasses
// say what a point in time means. Nodes are owned by the runner's registry or by the sequence they
// were added to; everybody else reaches them through handles. Main thread only.

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace Engine {

class TweenRegistry;

class TweenNode {
  public:
    TweenNode(TweenRegistry& registry, float duration);
    virtual ~TweenNode();
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    std::uint64_t Handle() const { return handle_; }

    // Moves the clock to time seconds since the node was created or added (its delay included)
    // and applies it: the start runs once the delay has passed, then the value, OnUpdate and, at
    // the end, OnComplete. Does nothing once finished or killed.
    void AdvanceTo(double time);
    void Advance(double delta_seconds) { AdvanceTo(time_ + delta_seconds); }
    // Stops the node. With complete it first jumps to the end, so the end value is applied and
    // OnComplete runs; without, the value stays where it is and OnComplete never runs.
    void Kill(bool complete);

    // Seconds from the end of the delay to the end.
    virtual double Duration() const { return duration_; }
    double Delay() const { return delay_; }
    double TotalDuration() const { return delay_ + Duration(); }

    bool HasStarted() const { return started_; }
    // Finished or killed: the owner drops it.
    bool IsDone() const { return finished_ || killed_; }

    // Seconds before the start; negative values count as 0.
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }

    // Settings, written through the handles. Ease is OutQuad unless set; sequences ignore it.
    Ease ease = Ease::OutQuad;
    // On unscaled time a time scale of 0 does not stop it. Ignored inside a sequence.
    bool unscaled = false;
    int id = 0;
    const void* target = nullptr;
    std::function<void()> on_update;
    std::function<void()> on_complete;

  protected:
    // Runs once, when the delay has passed (a To tween reads its start value here).
    virtual void Start() {}
    // Applies the state at local seconds after the delay, within [0, Duration()].
    virtual void Apply(double local) = 0;

    bool IsKilled() const { return killed_; }

  private:
    TweenRegistry& registry_;
    std::uint64_t handle_;
    double duration_;
    double delay_ = 0.0;
    double time_ = 0.0;
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;
};

}  // namespace Engine

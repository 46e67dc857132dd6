#pragma once

// The judging state machine of one hook segment, created with the segment and bound to it. This
// holds the links and the state that a restart resets. Main thread only.

#include <limits>

namespace Lumivane::Gameplay::Notes {

class HookNote;

class HookJudge {
  public:
    HookNote* Hook() const { return hook_; }
    // Links both ways: this judge's hook and the hook's judge.
    void Bind(HookNote& hook) { hook_ = &hook; }
    // Chart time of the last per-time update; the smallest int before the first.
    int LastTime() const { return last_time_; }
    bool Flicked() const { return flicked_; }

    // Forgets the last update and the flick, and the chain's attach time.
    void Restart();

  private:
    HookNote* hook_ = nullptr;  // The segment that owns this judge.
    int last_time_ = std::numeric_limits<int>::min();
    bool flicked_ = false;
};

}  // namespace Lumivane::Gameplay::Notes

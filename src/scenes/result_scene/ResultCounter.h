#pragma once

// One counting label of the result's intro: from its start time it climbs in random steps of
// 48 % to 100 % of the remaining way to its eased goal, 25 ms to 75 ms apart (longer as it slows),
// and ends on the label's own final text. Its generator is its own, seeded by the caller, so a
// count can be replayed. Main thread only.

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"

namespace Lumivane::Scenes::GameFlow {

class ResultCounter {
  public:
    // Captures the label's text as the final one and shows 0.
    ResultCounter(Engine::Label& label,
                  std::int64_t target,
                  std::string format,
                  float start,
                  float duration,
                  std::string prefix,
                  std::string suffix,
                  double divisor,
                  std::uint32_t seed);

    void Step(float t);
    void Complete();
    bool IsDone() const { return done_; }
    std::int64_t Shown() const { return shown_; }

  private:
    void Show(std::int64_t value);

    Engine::WeakHandle<Engine::Label> label_;
    std::int64_t target_;
    std::string format_;
    float start_;
    float duration_;
    std::string prefix_;
    std::string suffix_;
    double divisor_;
    std::string final_text_;
    std::mt19937 random_;
    std::int64_t shown_ = 0;
    float next_step_ = 0.0f;
    bool done_ = false;
};

}  // namespace Lumivane::Scenes::GameFlow

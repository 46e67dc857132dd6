#pragma once

// The motion of the play screen's star field: it streams at a speed that follows the chart's
// scroll-speed factor and in its direction, its stars stretch with speed, it stops (keeping its
// direction) while the factor is near 0, and it runs backwards when chart time does. Also the two
// health tints ("blood" and its grey), each easing to a new target. Main thread only.

#include <limits>

#include "gameplay/runtime/Tween.h"
#include "gameplay/runtime/Tweens.h"

namespace Lumivane::Gameplay::Background {

// Scene data of the flow.
struct SkyFlowSettings {
    float scrollBase = 0.38f;
    float scrollMin = 0.1f;
    float scrollMax = 2.0f;
    float scrollExponent = 1.0f;
    float stretchMax = 100.0f;
    float stretchMin = 12.0f;
    float stretchExponent = 1.0f;
    float stopEpsilon = 0.05f;
    float bloodDuration = 0.2f;  // s
    float grayDuration = 0.8f;   // s
};

class SkyFlow {
  public:
    static constexpr float kMaximumBlood = 10.0f;

    explicit SkyFlow(SkyFlowSettings settings = {});

    // Advances to chart time t (ms) at the speed factor f there.
    void UpdateFlow(float time_ms, float speed_factor);
    // The next update advances nothing.
    void ResetFlow() { previous_time_ms_ = std::numeric_limits<float>::quiet_NaN(); }

    // Tint targets, clamped to [0, 10] and [0, 1]; a target approximately equal to the current one
    // does not restart its tween.
    void SetBlood(float blood);
    void SetBloodGray(float gray);
    // Advances both tints by dt scaled seconds; true when either was moving.
    bool TickTints(float dt);

    float Speed() const { return speed_; }
    float Stretch() const { return stretch_; }
    float Direction() const { return direction_; }
    float FlowTime() const { return flow_time_; }
    float ScrollOffset() const { return scroll_offset_; }
    float Blood() const { return blood_.value; }
    float BloodTarget() const { return blood_.target; }
    float BloodGray() const { return gray_.value; }

  private:
    struct Tint {
        Runtime::Tween<float> tween = Runtime::Tweens::CreateFloat().WithEasing(&Runtime::Easing::QuadOut);
        float target = 0.0f;
        float value = 0.0f;
        float remaining = 0.0f;
    };

    static void Retarget(Tint& tint, float target, float duration);
    static bool Advance(Tint& tint, float dt);

    SkyFlowSettings settings_;
    float speed_ = 0.0f;
    float stretch_ = 0.0f;
    float direction_ = 1.0f;
    float flow_time_ = 0.0f;
    float scroll_offset_ = 0.0f;
    float previous_time_ms_ = std::numeric_limits<float>::quiet_NaN();
    Tint blood_;
    Tint gray_;
};

}  // namespace Lumivane::Gameplay::Background

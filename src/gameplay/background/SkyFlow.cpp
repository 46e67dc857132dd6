/*
 * Turns a chart time and speed factor into a scroll offset, a flow time and a star stretch, and
 * eases two tints separately. UpdateFlow integrates over the time since its previous call, whereas
 * TickTints runs on its own delta, so tints keep moving while chart time stands still.
 */
#include "gameplay/background/SkyFlow.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Background {

SkyFlow::SkyFlow(SkyFlowSettings settings) : settings_(settings) {}

void SkyFlow::UpdateFlow(float time_ms, float speed_factor) {
    const float a = std::max(std::fabs(speed_factor), 0.001f);
    // With the default settings a factor of 2 gives 0.76, while 0.1 gives 0.038 and is raised to
    // 0.1.
    speed_ = std::clamp(settings_.scrollBase * std::pow(a, settings_.scrollExponent), settings_.scrollMin,
                        settings_.scrollMax);
    stretch_ = settings_.stretchMax * std::pow(std::max(a, 0.02f), settings_.stretchExponent);
    stretch_ =
        stretch_ < settings_.stretchMin ? settings_.stretchMin : std::min(stretch_, settings_.stretchMax);

    if (speed_factor < -settings_.stopEpsilon) {
        direction_ = -1.0f;
    } else if (speed_factor > settings_.stopEpsilon) {
        direction_ = 1.0f;
    }

    const float previous = previous_time_ms_;
    // Stored even while the flow is stopped, so that leaving the stop does not add the stopped
    // time in one jump.
    previous_time_ms_ = time_ms;
    if (std::fabs(speed_factor) >= settings_.stopEpsilon) {
        // The step is negative when chart time goes back, which undoes scroll and flow time.
        const float step = std::isnan(previous) ? 0.0f : (time_ms - previous) / 1000.0f;
        if (step != 0.0f) {
            flow_time_ += step;
            scroll_offset_ += speed_ * direction_ * step;
        }
    }
}

void SkyFlow::SetBlood(float blood) {
    Retarget(blood_, std::clamp(blood, 0.0f, kMaximumBlood), settings_.bloodDuration);
}

void SkyFlow::SetBloodGray(float gray) {
    Retarget(gray_, std::clamp(gray, 0.0f, 1.0f), settings_.grayDuration);
}

bool SkyFlow::TickTints(float dt) {
    const bool blood_moving = Advance(blood_, dt);
    const bool gray_moving = Advance(gray_, dt);
    return blood_moving || gray_moving;
}

void SkyFlow::Retarget(Tint& tint, float target, float duration) {
    if (Engine::Mathf::Approximately(target, tint.target)) {
        return;
    }
    tint.target = target;
    tint.remaining = std::max(duration, 0.01f);
    // Starting from the current value keeps a change in mid-ease free of jumps.
    tint.tween.Restart(tint.value, target, tint.remaining);
}

bool SkyFlow::Advance(Tint& tint, float dt) {
    if (!(tint.remaining > 0.0f)) {
        return false;
    }
    tint.remaining -= dt;
    tint.value = tint.tween.Advance(dt);
    // Lands exactly on the target; this last tick still returns true, so the caller writes the
    // final value.
    if (tint.remaining <= 0.0f) {
        tint.value = tint.target;
    }
    return true;
}

}  // namespace Lumivane::Gameplay::Background

/*
 * Turns reported sideways positions into a smoothed roll angle. Report stores one entry per
 * source, stamped with the last update's time; UpdateAt drops stale entries, sums the rest, gets a
 * target through Strength and eases the roll towards it. A report therefore takes effect at the
 * next UpdateAt with a new time.
 */
#include "gameplay/camera/SlideTilt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Camera {

SlideTilt::SlideTilt(SlideTiltSettings settings) : settings_(settings) {
    sources_.reserve(8);
}

void SlideTilt::Report(const void* source, float x) {
    for (Source& entry : sources_) {
        if (entry.key == source) {
            entry.x = x;
            entry.time_ms = last_time_ms_;
            return;
        }
    }
    sources_.push_back({source, x, last_time_ms_});
}

float SlideTilt::Strength(float sum) const {
    const float dead_zone = settings_.slideTiltDeadZone;
    // A dead zone at or past full roll leaves nothing to roll for (and must not flip the sign).
    if (dead_zone >= kFullRollSum) {
        return 0.0f;
    }
    // With the default dead zone of 3, a sum of 4.5 gives (4.5 - 3) / (6 - 3) = 0.5, and a sum of
    // 2 clamps to 0.
    return Engine::Mathf::Clamp01((std::fabs(sum) - dead_zone) / (kFullRollSum - dead_zone));
}

bool SlideTilt::UpdateAt(int time_ms) {
    const int previous = last_time_ms_;
    if (time_ms != previous) {
        last_time_ms_ = time_ms;
        // A short backward step wraps to a huge unsigned value, -10 to 4294967286, so the one
        // limit below also catches rewinds. The 64-bit subtraction avoids int overflow.
        const auto elapsed = static_cast<std::uint32_t>(static_cast<std::int64_t>(time_ms) -
                                                        static_cast<std::int64_t>(previous));
        if (elapsed > kTimeJumpLimitMs) {
            sources_.clear();
            roll_ = 0.0f;
            velocity_ = 0.0f;
        } else if (!sources_.empty() || roll_ != 0.0f) {
            const float hold_ms = settings_.slideTiltHoldTime * 1000.0f;
            float sum = 0.0f;
            // Walks backwards so that an erase does not shift entries still to be visited.
            for (std::size_t i = sources_.size(); i-- > 0;) {
                // Age is measured to the previous update, so a report made since then has age 0
                // and survives even a long step.
                if (static_cast<float>(previous - sources_[i].time_ms) > hold_ms) {
                    sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    sum += sources_[i].x;
                }
            }
            const float strength = Strength(sum);
            const float target = (sum >= 0.0f ? 1.0f : -1.0f) * settings_.slideTiltAngle * strength;
            const bool growing = target != 0.0f && (roll_ == 0.0f || (target > 0.0f) != (roll_ > 0.0f) ||
                                                    std::fabs(target) > std::fabs(roll_));
            const float smooth_time = growing ? settings_.slideTiltEnterTime : settings_.slideTiltExitTime;
            roll_ = Engine::Mathf::SmoothDamp(roll_, target, velocity_, smooth_time,
                                              std::numeric_limits<float>::infinity(),
                                              static_cast<float>(elapsed) / 1000.0f);
            // Ends the spring's long tail: an exact 0 without sources lets later updates skip the
            // spring and report no change.
            if (std::fabs(roll_ - target) < 0.001f && std::fabs(velocity_) < 0.001f) {
                roll_ = target;
                velocity_ = 0.0f;
            }
        }
    }
    const bool changed = roll_ != applied_roll_;
    applied_roll_ = roll_;
    return changed;
}

}  // namespace Lumivane::Gameplay::Camera

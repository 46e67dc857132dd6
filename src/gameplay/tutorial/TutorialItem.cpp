/*
 * Derives an item's opacity from two linear ramps, one rising from its begin and one falling to
 * its end.
 */
#include "gameplay/tutorial/TutorialItem.h"

#include <algorithm>

#include "engine/base/Mathf.h"

namespace Lumivane::Gameplay::Tutorial {

float TutorialItem::AlphaAt(std::int32_t time_ms) const {
    if (time_ms < begin_ms_ || time_ms >= end_ms_)
        return 0.0f;
    const float fade_in =
        fade_in_ms_ >= 1 ? static_cast<float>(time_ms - begin_ms_) / static_cast<float>(fade_in_ms_) : 1.0f;
    const float fade_out =
        fade_out_ms_ >= 1 ? static_cast<float>(end_ms_ - time_ms) / static_cast<float>(fade_out_ms_) : 1.0f;
    // From 0 to 200 ms with both fades 150, time 100 gives 0.67 on each ramp, so this item peaks
    // below 1.
    return Engine::Mathf::Clamp01(std::min(fade_in, fade_out));
}

}  // namespace Lumivane::Gameplay::Tutorial

/*
 * Measures each new setting against the last remembered one; small moves add up, because a skipped
 * setting is not stored.
 */
#include "gameplay/hitsound/FilterStageMemory.h"

#include <cmath>

namespace Lumivane::Gameplay::HitSound {

bool FilterStageMemory::NeedsSend(float frequency, float second, float mix) const {
    // Frequency is compared as a ratio: from 200 Hz, 201 Hz alone is skipped and 202 Hz is sent.
    return marked_ || std::abs(mix - mix_) > 0.004f || std::abs(second - second_) > 0.01f ||
           std::abs(std::log2(frequency / frequency_)) > 0.01f;
}

void FilterStageMemory::Remember(float frequency, float second, float mix) {
    frequency_ = frequency;
    second_ = second;
    mix_ = mix;
    marked_ = false;
}

void FilterStageMemory::Reset(float frequency, float second) {
    Remember(frequency, second, 0.0f);
}

}  // namespace Lumivane::Gameplay::HitSound

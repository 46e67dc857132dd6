#pragma once

// What the control thread asks of the audio thread. Plain data, copied through the command queue.

#include <cstdint>

#include "AudioBuffer.h"
#include "FilterStage.h"

namespace tervox {

// A start frame that means "the first frame of the block that picks the command up".
inline constexpr std::int64_t kStartNow = INT64_MIN;

struct Command {
    enum class Kind : std::uint8_t {
        Play,
        Stop,
        SetVolume,
        SetLooping,
        SetMixerVolume,
        SetMasterVolume,
        SetFilter,
        ResetFilters
    };

    Kind kind = Kind::Stop;
    std::uint16_t mixer = 0;
    std::uint16_t slot = 0;
    std::uint32_t generation = 0;
    const AudioBuffer* buffer = nullptr;
    std::int64_t start_frame = 0;  // Output frame at which the buffer's frame 0 is heard.
    float volume = 0.0f;
    bool loop = false;  // SetLooping's value.
    FilterKind filter = FilterKind::Peaking;
    FilterSettings settings;
};

}  // namespace tervox

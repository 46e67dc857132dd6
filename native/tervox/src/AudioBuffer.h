#pragma once

// One audio buffer as the mixer plays it: interleaved stereo float frames at the output rate.
// Immutable once built, so the audio thread reads it without locks. The buffer registry owns it and
// counts the voices that still read it.

#include <cstdint>
#include <vector>

namespace tervox {

struct AudioBuffer {
    std::vector<float> samples;  // Two per frame, left then right.
    std::int64_t frames = 0;
    // Guarded by the registry's lock: voices that were handed this buffer and have not given it back.
    int voice_refs = 0;
};

}  // namespace tervox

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
    // Set by the registry; the rest of these fields belong to it and its control thread.
    std::intptr_t handle = 0;
    int voice_refs = 0;                   // Voices that were handed this buffer and have not given it back.
    AudioBuffer* next_arrival = nullptr;  // Link of the registry's lock-free arrivals stack.
};

}  // namespace tervox

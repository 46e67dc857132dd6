#pragma once

// Converts interleaved stereo frames from one rate to another when a buffer is created, so that the
// audio thread only ever steps one frame per output frame. Any thread; pure function.

#include <cstdint>
#include <vector>

namespace tervox {

class Resampler {
  public:
    // Cubic (Catmull-Rom) interpolation; a plain copy when the rates match. Frames at the edges are
    // held, so the first output frame is the first input frame.
    static std::vector<float> Convert(const float* samples, std::int64_t frames, int from_rate, int to_rate);
    // Frames that Convert produces.
    static std::int64_t ConvertedFrames(std::int64_t frames, int from_rate, int to_rate);
};

}  // namespace tervox

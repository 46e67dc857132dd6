/*
 * Computes the output length first, then interpolates each output frame from the four input frames
 * around its source position.
 */
#include "Resampler.h"

#include <algorithm>
#include <cmath>

namespace tervox {

std::int64_t Resampler::ConvertedFrames(std::int64_t frames, int from_rate, int to_rate) {
    if (from_rate == to_rate) {
        return frames;
    }
    // Rounds up, so a partial last frame still counts: 3 frames from 44100 to 48000 Hz give 3.27,
    // hence 4.
    return (frames * to_rate + from_rate - 1) / from_rate;
}

std::vector<float> Resampler::Convert(const float* samples, std::int64_t frames, int from_rate, int to_rate) {
    if (from_rate == to_rate) {
        return std::vector<float>(samples, samples + frames * 2);
    }
    const std::int64_t out_frames = ConvertedFrames(frames, from_rate, to_rate);
    std::vector<float> out(static_cast<std::size_t>(out_frames * 2));
    const double step = static_cast<double>(from_rate) / to_rate;
    // Clamping repeats the edge frames for neighbours outside the input. Empty input gives no
    // output frames, so this never runs with an upper bound of -1.
    auto at = [&](std::int64_t frame, int side) {
        return samples[std::clamp<std::int64_t>(frame, 0, frames - 1) * 2 + side];
    };
    for (std::int64_t j = 0; j < out_frames; ++j) {
        // Multiplied afresh for each frame, so rounding errors do not add up over a long buffer.
        const double source = j * step;
        const auto i = static_cast<std::int64_t>(source);
        const double t = source - i;
        for (int side = 0; side < 2; ++side) {
            const double p0 = at(i - 1, side);
            const double p1 = at(i, side);
            const double p2 = at(i + 1, side);
            const double p3 = at(i + 2, side);
            const double value =
                p1 +
                0.5 * t *
                    (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
            out[j * 2 + side] = static_cast<float>(value);
        }
    }
    return out;
}

}  // namespace tervox

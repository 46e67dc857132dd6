/*
 * Reduces interleaved audio to one loudness value per window, then turns those raw values into a
 * relative curve. AddBlock carries an unfinished window over to the next block, so block sizes
 * need not match windows, but blocks must arrive in song order. Finish closes the last partial
 * window and hands everything to Normalise.
 */
#include "gameplay/audio/LoudnessEnvelope.h"

#include <algorithm>
#include <cmath>

namespace Lumivane::Gameplay::Audio {

// At 44100 Hz a window is 44100 * 20 / 1000 = 882 frames; the count is rounded up so that a
// shorter last window has a slot.
LoudnessEnvelope::LoudnessEnvelope(int channels, int frequency, std::int64_t frames)
    : channels_(channels), window_frames_(std::max(1, frequency * kWindowMs / 1000)) {
    capacity_ =
        static_cast<std::size_t>(std::ceil(static_cast<float>(frames) / static_cast<float>(window_frames_)));
    windows_.reserve(capacity_);
}

void LoudnessEnvelope::AddBlock(std::span<const float> interleaved) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels_);
    for (std::size_t frame = 0; frame < frames; ++frame) {
        double mean = 0.0;
        for (int c = 0; c < channels_; ++c) {
            mean += interleaved[frame * channels_ + c];
        }
        mean /= channels_;
        sum_ += mean * mean;
        if (++count_ == window_frames_) {
            // Windows beyond the announced frame count are dropped, so the vector never outgrows
            // its reservation.
            if (windows_.size() < capacity_) {
                windows_.push_back(static_cast<float>(std::sqrt(sum_ / count_)));
            }
            sum_ = 0.0;
            count_ = 0;
        }
    }
}

std::vector<float> LoudnessEnvelope::Finish() {
    if (count_ > 0 && windows_.size() < capacity_) {
        windows_.push_back(static_cast<float>(std::sqrt(sum_ / count_)));
    }
    return Normalise(windows_);
}

std::vector<float> LoudnessEnvelope::Normalise(std::span<const float> windows) {
    if (windows.empty()) {
        return {};
    }
    std::vector<float> sorted(windows.begin(), windows.end());
    std::sort(sorted.begin(), sorted.end());
    // With 11 windows the reference is sorted index 10 * 0.9 = 9, so a single loud peak does not
    // set the scale.
    const float position = static_cast<float>(sorted.size() - 1) * 0.9f;
    const auto index =
        std::clamp<long>(std::lrint(std::nearbyint(position)), 0, static_cast<long>(sorted.size()) - 1);
    const float reference = sorted[static_cast<std::size_t>(index)];
    if (reference <= 0.00001f) {
        return {};
    }
    std::vector<float> out(windows.size());
    float f = 0.0f;
    for (std::size_t j = 0; j < windows.size(); ++j) {
        const float g = std::clamp(windows[j] / reference, 0.15f, 1.0f);
        if (j == 0) {
            f = g;
        } else {
            // Rises close about 15% of the gap per window and falls about 5%, so the curve follows
            // a hit quickly and fades slowly.
            const float k = f < g ? -1.0f / 6.0f : -0.05f;
            f = f + (g - f) * (1.0f - std::exp(k));
        }
        out[j] = f;
    }
    return out;
}

}  // namespace Lumivane::Gameplay::Audio

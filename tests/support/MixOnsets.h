#pragma once

// Onset detection over a mixed clip (an offline mix read back from its WAV file), for suites that
// check when sounds start in a headless run: an onset is the first frame above the threshold after
// at least `silence_seconds` at or below it, on either channel.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Testing {

// Onset times in seconds from the clip's start.
inline std::vector<double> MixOnsets(const Engine::AudioClip& mix,
                                     double silence_seconds = 0.1,
                                     float threshold = 1e-5f) {
    std::vector<float> samples(static_cast<std::size_t>(mix.Samples() * mix.Channels()));
    EXPECT_TRUE(mix.GetData(samples, 0));
    std::vector<double> onsets;
    const double rate = mix.Frequency();
    const auto min_gap = static_cast<long>(silence_seconds * rate);
    long last_sound = -min_gap - 1;
    for (long frame = 0; frame < mix.Samples(); ++frame) {
        bool sound = false;
        for (int channel = 0; channel < mix.Channels(); ++channel)
            sound = sound || std::abs(samples[frame * mix.Channels() + channel]) > threshold;
        if (!sound)
            continue;
        if (frame - last_sound > min_gap)
            onsets.push_back(frame / rate);
        last_sound = frame;
    }
    return onsets;
}

}  // namespace Testing

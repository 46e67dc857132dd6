#pragma once

// Synthesises the flick hit sound: 0.2 s of seeded white noise swept down by a low-pass from 10 kHz
// to 320 Hz under a short attack and an exponential decay, then a small reverberation that lets it
// ring for 0.35 s more. The same on every run (see SeededRandom).
//
// Any thread: the hit-sound service runs it on a worker.

#include <vector>

namespace Lumivane::Gameplay::HitSound {

class FlickSoundSynth {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kSeed = 20261007;

    // Interleaved stereo, FrameCount(samples) frames, peaking at 0.9.
    std::vector<float> Generate() const;
    static int FrameCount(const std::vector<float>& samples) { return static_cast<int>(samples.size() / 2); }
};

}  // namespace Lumivane::Gameplay::HitSound

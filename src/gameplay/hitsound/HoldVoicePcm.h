#pragma once

// The generated buffers of the hold voices: one layer of 0.8 s of seeded white noise, band-passed
// around 2 kHz and joined end to start over 20 ms so that it can be relaunched seamlessly. The same
// on every run (see SeededRandom).
//
// Main thread, except Generate, which any thread may run.

#include <vector>

namespace Lumivane::Gameplay::HitSound {

class HoldVoicePcm {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr float kBodySeconds = 0.8f;
    static constexpr int kBodyFrames = 35280;
    static constexpr int kJoinFrames = 882;
    static constexpr int kSeed = 20260808;

    // The layers: mono buffers of kBodyFrames frames, peaking at 0.35.
    static std::vector<std::vector<float>> Generate();

    const std::vector<std::vector<float>>& Layers() const { return layers_; }
    bool IsReady() const { return ready_; }
    // Stores generated layers; `ready` is false when the generation was cancelled meanwhile.
    void Store(std::vector<std::vector<float>> layers, bool ready);
    void Clear();

  private:
    std::vector<std::vector<float>> layers_;
    bool ready_ = false;
};

}  // namespace Lumivane::Gameplay::HitSound

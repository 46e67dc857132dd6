#pragma once

// Output that goes nowhere until asked: Render mixes a number of frames on the caller's thread, so
// the DSP clock moves only when a test or the headless game pumps it. The mix can also go to a WAV
// file.
//
// Threads: Render, BeginWav and EndWav on one thread at a time (the pumping thread).

#include <string>

#include "OutputBackend.h"
#include "WavWriter.h"

namespace tervox {

class OfflineBackend final : public OutputBackend {
  public:
    // The block length reported as the output buffer; Render accepts any count.
    static constexpr int kBlockFrames = 256;

    bool Open(int sample_rate, RenderTarget& target) override;
    void Close() override;
    int SampleRate() const override { return sample_rate_; }
    int BlockFrames() const override { return kBlockFrames; }
    double PaddingSeconds() const override { return 0.0; }

    // Mixes into `out` (may be null) and into the WAV file. Answers the frames mixed.
    int Render(float* out, int frames);
    bool BeginWav(const std::string& path);
    void EndWav();

  private:
    RenderTarget* target_ = nullptr;
    int sample_rate_ = 0;
    WavWriter wav_;
    float scratch_[kBlockFrames * 2] = {};
};

}  // namespace tervox

#pragma once

// Output through an SDL2 audio device: float stereo in blocks of 256 frames where the device allows.
// SDL's device thread calls the render target.
//
// Threads: Open and Close on the control thread; Close waits for the device thread to finish.

#include <SDL2/SDL.h>

#include "OutputBackend.h"

namespace tervox {

class SdlBackend final : public OutputBackend {
  public:
    static constexpr int kPreferredBlockFrames = 256;

    ~SdlBackend() override;

    bool Open(int sample_rate, RenderTarget& target) override;
    void Start() override;
    void Close() override;
    int SampleRate() const override { return sample_rate_; }
    int BlockFrames() const override { return block_frames_; }
    double PaddingSeconds() const override;

  private:
    static void Callback(void* user_data, Uint8* stream, int length) noexcept;

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    int sample_rate_ = 0;
    int block_frames_ = 0;
    RenderTarget* target_ = nullptr;
};

}  // namespace tervox

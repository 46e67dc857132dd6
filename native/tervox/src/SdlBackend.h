#pragma once

// Output through an SDL2 audio device: float stereo in blocks of 256 frames where the device allows.
// SDL's device thread calls the render target. On SDL's dummy driver (no sound card) nothing is
// heard and SDL's thread keeps no exact pace, so mixing follows the wall clock instead: a block
// ahead of it is skipped (the device gets silence) and blocks behind it are mixed at once.
//
// Threads: Open and Close on the control thread; Close waits for the device thread to finish.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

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
    // Blocks mixed at most per callback to catch up with the wall clock.
    static constexpr int kMaxCatchUpBlocks = 8;

    static void Callback(void* user_data, Uint8* stream, int length) noexcept;
    // The dummy driver's callback: the mix follows the wall clock.
    void RenderOnWallClock(float* out, int frames) noexcept;

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    int sample_rate_ = 0;
    int block_frames_ = 0;
    RenderTarget* target_ = nullptr;
    // Set by Open; the rest only on SDL's device thread.
    bool on_wall_clock_ = false;
    std::vector<float> catch_up_;
    std::chrono::steady_clock::time_point first_block_{};
    std::int64_t mixed_frames_ = -1;  // -1 before the first block.
};

}  // namespace tervox

/*
 * Connects an SDL audio device to a render target. Open negotiates the format and leaves the
 * device paused, Start lets SDL begin its callbacks, and Close undoes whatever Open achieved. The
 * callback either renders directly or, on the dummy driver, goes through the wall-clock path.
 */
#include "SdlBackend.h"

#include "NativeLog.h"

#include <algorithm>
#include <string>

namespace tervox {

SdlBackend::~SdlBackend() {
    Close();
}

bool SdlBackend::Open(int sample_rate, RenderTarget& target) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NativeLog::Error(std::string("SDL audio could not start: ") + SDL_GetError());
        return false;
    }
    subsystem_ = true;
    target_ = &target;
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kPreferredBlockFrames;
    wanted.callback = &SdlBackend::Callback;
    wanted.userdata = this;
    SDL_AudioSpec granted{};
    // Only rate and block size may differ from the request; SDL converts format and channels
    // itself, so the callback can rely on float stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        NativeLog::Error(std::string("No audio device could be opened: ") + SDL_GetError());
        Close();
        return false;
    }
    sample_rate_ = granted.freq;
    block_frames_ = granted.samples;
    const std::string driver = SDL_GetCurrentAudioDriver();
    on_wall_clock_ = driver == "dummy";
    // Allocated here so that the device thread never has to allocate.
    if (on_wall_clock_)
        catch_up_.assign(static_cast<std::size_t>(block_frames_) * 2, 0.0f);
    mixed_frames_ = -1;
    NativeLog::Info("Audio device '" + driver + "' opened at " + std::to_string(sample_rate_) +
                    " Hz in blocks of " + std::to_string(block_frames_) + " frames" +
                    (on_wall_clock_ ? "; nothing is heard, so the mix follows the wall clock." : "."));
    return true;
}

void SdlBackend::Start() {
    SDL_PauseAudioDevice(device_, 0);
}

void SdlBackend::Close() {
    // The device goes before the subsystem. Each step clears its own mark, so Close can run after
    // a failed Open and again from the destructor.
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
}

double SdlBackend::PaddingSeconds() const {
    // SDL keeps one more block queued ahead of the device than the one it asks us to mix.
    return sample_rate_ > 0 ? static_cast<double>(block_frames_) / sample_rate_ : 0.0;
}

void SdlBackend::Callback(void* user_data, Uint8* stream, int length) noexcept {
    auto* self = static_cast<SdlBackend*>(user_data);
    float* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float) * 2);
    if (self->on_wall_clock_)
        self->RenderOnWallClock(out, frames);
    else
        self->target_->Render(out, frames);
}

void SdlBackend::RenderOnWallClock(float* out, int frames) noexcept {
    const auto now = std::chrono::steady_clock::now();
    if (mixed_frames_ < 0) {
        first_block_ = now;
        mixed_frames_ = 0;
    }
    // Frames that real time has reached since the first callback: 10 ms at 48000 Hz makes 480.
    // With 512 already mixed, this callback gives silence and leaves mixed_frames_ alone.
    const auto due =
        static_cast<std::int64_t>(std::chrono::duration<double>(now - first_block_).count() * sample_rate_);
    if (mixed_frames_ > due) {
        // Ahead of real time: the clock waits, and the device plays silence meanwhile.
        std::fill_n(out, static_cast<std::size_t>(frames) * 2, 0.0f);
        return;
    }
    target_->Render(out, frames);
    mixed_frames_ += frames;
    // Behind it: what real time has passed over is mixed now, though no one would hear it.
    for (int i = 0; i < kMaxCatchUpBlocks && mixed_frames_ + block_frames_ <= due; ++i) {
        target_->Render(catch_up_.data(), block_frames_);
        mixed_frames_ += block_frames_;
    }
}

}  // namespace tervox

#include "SdlBackend.h"

#include "NativeLog.h"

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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &granted,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device_ == 0) {
        NativeLog::Error(std::string("No audio device could be opened: ") + SDL_GetError());
        Close();
        return false;
    }
    sample_rate_ = granted.freq;
    block_frames_ = granted.samples;
    NativeLog::Info("Audio device '" + std::string(SDL_GetCurrentAudioDriver()) + "' opened at " +
                    std::to_string(sample_rate_) + " Hz in blocks of " + std::to_string(block_frames_) +
                    " frames.");
    return true;
}

void SdlBackend::Start() {
    SDL_PauseAudioDevice(device_, 0);
}

void SdlBackend::Close() {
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
    self->target_->Render(reinterpret_cast<float*>(stream), length / static_cast<int>(sizeof(float) * 2));
}

}  // namespace tervox

#include "global/sound_effects/LoopingVoice.h"

#include <algorithm>
#include <cmath>

#include "utilities/audio/AudioSourceUtility.h"

namespace Lumivane::GlobalManager {
namespace {

float Clamped(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

LoopingVoice::LoopingVoice(Engine::AudioSource& source) : source_(&source) {
    source.SetLoop(true);
}

void LoopingVoice::Play(float volume) {
    fade_remaining_ = 0.0f;
    fade_factor_ = 1.0f;
    volume_ = Clamped(volume);
    ApplyVolume();
    Engine::AudioSource* source = source_.Get();
    if (playing_ || source == nullptr || source->Clip() == nullptr)
        return;
    playing_ = true;
    source->Play();
}

void LoopingVoice::SetVolume(float volume) {
    volume_ = Clamped(volume);
    ApplyVolume();
}

void LoopingVoice::StopWithFade(float seconds) {
    if (seconds > 0.0f && playing_) {
        fade_remaining_ = seconds;
        fade_duration_ = seconds;
    } else {
        StopNow();
    }
}

void LoopingVoice::Tick(float delta_seconds) {
    if (!playing_ || fade_remaining_ <= 0.0f)
        return;
    fade_remaining_ -= delta_seconds;
    if (fade_remaining_ <= 0.0f) {
        StopNow();
        return;
    }
    fade_factor_ = fade_remaining_ / fade_duration_;
    ApplyVolume();
}

void LoopingVoice::StopNow() {
    fade_remaining_ = 0.0f;
    fade_factor_ = 1.0f;
    playing_ = false;
    if (Engine::AudioSource* source = source_.Get())
        source->Stop();
}

void LoopingVoice::ApplyVolume() {
    if (Engine::AudioSource* source = source_.Get())
        source->SetVolume(fade_factor_ * volume_);
}

void LoopingVoice::Dispose() {
    StopNow();
    Utilities::Audio::AudioSourceUtility::DestroySource(source_.Get());
    source_.Reset();
}

}  // namespace Lumivane::GlobalManager

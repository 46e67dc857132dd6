/*
 * Wraps one audio source and remembers when its clip will end. The source is held weakly and
 * looked up again in each method, so one destroyed elsewhere turns the calls into no-ops.
 * PlayScheduled records the end time, and IsBusyAt trusts it only while scheduled_ is set, which
 * Stop clears.
 */
#include "global/background_music/ScheduledVoice.h"

#include <algorithm>
#include <cmath>

#include "utilities/audio/AudioSourceUtility.h"

namespace Lumivane::GlobalManager {
namespace {

float Clamped(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

ScheduledVoice::ScheduledVoice(Engine::AudioSource& source) : source_(&source) {}

void ScheduledVoice::PlayScheduled(double start_time, float volume) {
    Stop();
    Engine::AudioSource* source = source_.Get();
    if (source == nullptr || source->Clip() == nullptr)
        return;
    source->SetVolume(Clamped(volume));
    source->PlayScheduled(start_time);
    scheduled_ = true;
    // Samples over frequency is the length in seconds: 96000 samples at 48000 Hz, started at 10.0,
    // end at 12.0. The cast keeps the fraction.
    end_time_ = start_time + static_cast<double>(source->Clip()->Samples()) / source->Clip()->Frequency();
}

bool ScheduledVoice::IsBusyAt(double time) const {
    const Engine::AudioSource* source = source_.Get();
    return scheduled_ && source != nullptr && source->Clip() != nullptr && time < end_time_;
}

void ScheduledVoice::Stop() {
    if (Engine::AudioSource* source = source_.Get())
        source->Stop();
    scheduled_ = false;
}

void ScheduledVoice::SetVolume(float volume) {
    if (Engine::AudioSource* source = source_.Get())
        source->SetVolume(Clamped(volume));
}

void ScheduledVoice::Dispose() {
    Stop();
    Utilities::Audio::AudioSourceUtility::DestroySource(source_.Get());
    source_.Reset();
}

}  // namespace Lumivane::GlobalManager

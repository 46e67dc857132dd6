/*
 * Keeps a running count of mixed frames and, at each poll, renders the difference between it and
 * the unscaled clock. The same rendering feeds the WAV file, when one is open, and the listener,
 * when one is set. The wrapped platform polls after the mixing, so the DSP clock has already moved
 * when its events arrive.
 */
#include "OfflineAudioPlatform.h"

#include <cmath>
#include <stdexcept>

#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Lumivane::App {

using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;

OfflineAudioPlatform::~OfflineAudioPlatform() {
    EndMixFile();
}

void OfflineAudioPlatform::EndMixFile() {
    if (writing_)
        TervoxOffline::EndWav();
    writing_ = false;
}

void OfflineAudioPlatform::BeginMixFile(const std::string& path, double limit_seconds) {
    if (!Tervox::IsLoadedForEngine() || !TervoxOffline::BeginWav(path))
        throw std::runtime_error(path + ": cannot write the mix");
    writing_ = true;
    limit_reached_ = false;
    path_ = path;
    frames_left_ = limit_seconds * Engine::AudioSettings::OutputSampleRate();
}

void OfflineAudioPlatform::PollEvents() {
    // Counted from the unscaled clock, not summed from frame steps, so no rounding drift builds up.
    const auto target = static_cast<std::int64_t>(
        std::nearbyint(Engine::Time::UnscaledTime() * Engine::AudioSettings::OutputSampleRate()));
    // At 48000 Hz a clock of 0.05 s gives a target of 2400; with 1600 frames already mixed, this
    // step renders 800.
    if (target > frames_mixed_ && Tervox::IsLoadedForEngine()) {
        const auto frames = static_cast<int>(target - frames_mixed_);
        // The step that would pass the limit is left out whole: with 500 frames left and 800 due,
        // the file closes before any of them are rendered.
        if (writing_ && frames > frames_left_) {
            TervoxOffline::EndWav();
            writing_ = false;
            limit_reached_ = true;
            Engine::Log::Error(path_ + ": the mix reached its length limit; the file was closed there");
        }
        frames_left_ -= frames;
        if (listener_) {
            // Read before Render, which moves the DSP clock past this step.
            const double first_dsp_time = Tervox::OutputDSPTime();
            heard_.resize(static_cast<std::size_t>(frames) * 2);
            TervoxOffline::Render(heard_, frames);
            listener_(heard_, first_dsp_time);
        } else {
            TervoxOffline::Render({}, frames);
        }
    }
    // Moves on even when the engine is not loaded, so that time is not mixed in one burst later.
    frames_mixed_ = target;
    inner_.PollEvents();
}

}  // namespace Lumivane::App

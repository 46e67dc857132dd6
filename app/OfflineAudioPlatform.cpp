#include "OfflineAudioPlatform.h"

#include <cmath>
#include <stdexcept>

#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Time.h"

namespace Lumivane::App {

using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;

OfflineAudioPlatform::~OfflineAudioPlatform() {
    if (writing_)
        TervoxOffline::EndWav();
}

void OfflineAudioPlatform::BeginMixFile(const std::string& path) {
    if (!Tervox::IsLoadedForEngine() || !TervoxOffline::BeginWav(path))
        throw std::runtime_error(path + ": cannot write the mix");
    writing_ = true;
}

void OfflineAudioPlatform::PollEvents() {
    // Counted from the unscaled clock, not summed from frame steps, so no rounding drift builds up.
    const auto target = static_cast<std::int64_t>(
        std::nearbyint(Engine::Time::UnscaledTime() * Engine::AudioSettings::OutputSampleRate()));
    if (target > frames_mixed_ && Tervox::IsLoadedForEngine()) {
        TervoxOffline::Render({}, static_cast<int>(target - frames_mixed_));
    }
    frames_mixed_ = target;
    inner_.PollEvents();
}

}  // namespace Lumivane::App

/*
 * Ties the native engine's lifetime to an object, so leaving its scope unloads the engine.
 */
#include "OfflineNativeAudio.h"

#include <stdexcept>

#include "audio/tervox/Tervox.h"
#include "audio/tervox/TervoxOffline.h"
#include "engine/audio/AudioSettings.h"

namespace Lumivane::App {

using Plugins::Tervox::Audio::Tervox;
using Plugins::Tervox::Audio::TervoxOffline;

OfflineNativeAudio::OfflineNativeAudio() {
    // The rate and the offline backend are chosen before the load, which creates the engine with
    // them.
    Engine::AudioSettings::SetOutputSampleRate(kOutputRate);
    TervoxOffline::Use(true);
    if (!Tervox::LoadForEngine())
        throw std::runtime_error("the native audio library could not start offline");
}

OfflineNativeAudio::~OfflineNativeAudio() {
    Tervox::UnloadForEngine();
}

}  // namespace Lumivane::App

/*
 * Plays one-shot and looping effects through a single controller published in current_.
 * InitializeAsync loads and decodes the listed clips, creates their sources and follows the volume
 * setting; only then is the controller published, so the static calls do nothing before that. An
 * effect whose clip failed keeps an empty slot, which the calls skip. Update advances the playing
 * loops each frame. OnDestroy withdraws the controller and its settings handler before DisposeAll
 * releases the audio objects.
 */
#include "global/sound_effects/GlobalSoundEffectController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/tasks/WhenAll.h"
#include "global/sound_effects/SoundEffectEntry.h"
#include "utilities/audio/AudioSourceUtility.h"

namespace Lumivane::GlobalManager {

using Utilities::Audio::AudioClipReference;
using Utilities::Audio::AudioSourceUtility;

namespace {

std::optional<std::size_t> IndexOf(SoundEffect effect) {
    // Compared as a signed 64-bit number, so a negative value is refused here; converted straight
    // to size_t, -1 would become a huge index.
    const auto index = static_cast<std::int64_t>(effect);
    if (index < 0 || index >= static_cast<std::int64_t>(kSoundEffectCount))
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

}  // namespace

GlobalSoundEffectController* GlobalSoundEffectController::Ready() {
    GlobalSoundEffectController* controller = current_.Get();
    return controller != nullptr && controller->initialized_ ? controller : nullptr;
}

void GlobalSoundEffectController::Play(SoundEffect effect) {
    GlobalSoundEffectController* controller = Ready();
    const std::optional<std::size_t> index = IndexOf(effect);
    // At volume 0 the source is not started at all, so raising the volume later does not reveal an
    // effect that was asked for in silence.
    if (controller == nullptr || !index || controller->volume_ <= 0.0f)
        return;
    Engine::AudioSource* source = controller->sources_[*index].Get();
    if (source == nullptr)
        return;
    // Each effect has one source for one-shots, so a repeat cuts off the sound still playing
    // instead of overlapping it.
    source->Stop();
    source->SetVolume(controller->volume_);
    source->Play();
}

void GlobalSoundEffectController::StartLoop(SoundEffect effect) {
    GlobalSoundEffectController* controller = Ready();
    // Unlike Play, this goes ahead at volume 0 as well; SetVolume passes later changes on to the
    // voice.
    if (LoopingVoice* voice = controller != nullptr ? controller->GetLoopVoice(effect) : nullptr)
        voice->Play(controller->volume_);
}

void GlobalSoundEffectController::StopLoop(SoundEffect effect, float fade_seconds) {
    GlobalSoundEffectController* controller = Ready();
    if (LoopingVoice* voice = controller != nullptr ? controller->GetLoopVoice(effect) : nullptr)
        voice->StopWithFade(fade_seconds);
}

void GlobalSoundEffectController::ResetStatics() {
    current_.Reset();
}

Engine::Task<> GlobalSoundEffectController::InitializeAsync() {
    if (initialized_ || destroyed_)
        co_return;
    const bool ran = co_await initialization_.RunAsync(
        [this](Engine::CancellationToken token) { return InitializeOnce(std::move(token)); },
        GetCancellationTokenOnDestroy(), this);
    // InitializeOnce can return early, for example when the package is not ready. The flag is then
    // still false, and whatever references, sources and voices exist are released.
    if (ran && !initialized_)
        DisposeAll();
}

Engine::Task<> GlobalSoundEffectController::InitializeOnce(Engine::CancellationToken token) {
    if (!AudioClipReference::IsPackageReady()) {
        Engine::Log::Warning("Sound effects are disabled: the audio package is not ready.", this);
        co_return;
    }
    std::vector<Engine::Task<bool>> loads;
    for (const SoundEffectEntry& entry : kSoundEffectEntries) {
        // The reference is built in its member slot and not in a local, because its load can still
        // be running after this turn of the loop ends.
        std::optional<AudioClipReference>& reference = references_[static_cast<std::size_t>(entry.effect)];
        reference.emplace(std::string(entry.address));
        loads.push_back(reference->LoadAsync(token));
    }
    const std::vector<bool> loaded = co_await Engine::WhenAll(std::move(loads));
    // OnDestroy may have emptied the slots while this was suspended. Stopping a cancelled run
    // here, and again after the decode, keeps it from using an empty reference or creating sources
    // on a destroyed object.
    token.ThrowIfCancellationRequested();
    for (std::size_t i = 0; i < kSoundEffectEntries.size(); ++i) {
        const SoundEffectEntry& entry = kSoundEffectEntries[i];
        // loaded follows the order of the entry table while the slots follow the enum's values, so
        // i and index need not be equal.
        const auto index = static_cast<std::size_t>(entry.effect);
        // A missing or undecodable clip costs only its own effect; the loop goes on with the rest.
        if (!loaded[i]) {
            Engine::Log::Warning(
                "Sound effect '" + std::string(entry.address) + "' is missing from the audio package.", this);
            continue;
        }
        // This shared pointer keeps the clip alive across the wait, even if its reference is
        // dropped meanwhile.
        const std::shared_ptr<Engine::AudioClip> clip = references_[index]->SharedAsset();
        const bool decoded = co_await AudioSourceUtility::EnsureLoadedAsync(clip, token);
        token.ThrowIfCancellationRequested();
        if (!decoded) {
            Engine::Log::Warning("Sound effect '" + std::string(entry.address) + "' could not be decoded.",
                                 this);
            continue;
        }
        sources_[index] = AudioSourceUtility::CreateSource(GetGameObject(), entry.name, clip);
        // A looping effect gets a second source of its own, so fading the loop does not change the
        // volume of the source that Play uses.
        if (entry.looping)
            loop_voices_[index].emplace(
                AudioSourceUtility::CreateSource(GetGameObject(), std::string(entry.name) + " Loop", clip));
    }
    // Read before subscribing, so a store that cannot be read leaves no handler behind.
    settings_ = &GlobalSettingsStore::Instance();
    // settings_ has to be set by now, because ReadVolumeSetting reads through it.
    SetVolume(ReadVolumeSetting());
    settings_subscription_ = settings_->AddChanged(
        [this](GlobalSettingsStore::SettingsPrefs key, const std::string&) { OnSettingChanged(key); });
    // Set last, once the sources, volume and subscription are in place, since Ready hands out the
    // controller from here on.
    initialized_ = true;
    current_ = this;
}

Engine::AudioSource* GlobalSoundEffectController::GetSource(SoundEffect effect) const {
    const std::optional<std::size_t> index = IndexOf(effect);
    return index ? sources_[*index].Get() : nullptr;
}

LoopingVoice* GlobalSoundEffectController::GetLoopVoice(SoundEffect effect) {
    const std::optional<std::size_t> index = IndexOf(effect);
    return index && loop_voices_[*index] ? &*loop_voices_[*index] : nullptr;
}

void GlobalSoundEffectController::Update() {
    if (!initialized_)
        return;
    // Unscaled time lets fades keep their pace while game time is slowed or paused.
    const float delta = Engine::Time::UnscaledDeltaTime();
    for (std::optional<LoopingVoice>& voice : loop_voices_)
        if (voice && voice->IsPlaying())
            voice->Tick(delta);
}

void GlobalSoundEffectController::SetVolume(float volume) {
    // NaN needs its own test: it fails both comparisons in std::clamp and would come back
    // unchanged. Otherwise -0.2 becomes 0 and 1.5 becomes 1.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    // Sources already sounding change at once; volume 0 mutes them without stopping them.
    for (const Engine::WeakHandle<Engine::AudioSource>& source : sources_)
        if (Engine::AudioSource* live = source.Get())
            live->SetVolume(volume_);
    for (std::optional<LoopingVoice>& voice : loop_voices_)
        if (voice)
            voice->SetVolume(volume_);
}

float GlobalSoundEffectController::ReadVolumeSetting() {
    // A stored "NaN" or "Infinity" would otherwise silence every effect: it reads as unset.
    return settings_->GetFiniteFloat(GlobalSettingsStore::SettingsPrefs::SEVolume, kVolumeFallback) / 100.0f;
}

void GlobalSoundEffectController::OnSettingChanged(GlobalSettingsStore::SettingsPrefs key) {
    if (key == GlobalSettingsStore::SettingsPrefs::SEVolume && settings_ != nullptr)
        SetVolume(ReadVolumeSetting());
}

void GlobalSoundEffectController::OnDestroy() {
    // Makes a later InitializeAsync return at once, so a destroyed controller is not set up again.
    destroyed_ = true;
    // Both are tested because a run can fail after taking the store but before subscribing.
    if (settings_ != nullptr && settings_subscription_)
        settings_->RemoveChanged(*settings_subscription_);
    settings_ = nullptr;
    settings_subscription_.reset();
    initialized_ = false;
    // Another controller may have been published since, and its entry must stay.
    if (current_.Get() == this)
        current_.Reset();
    DisposeAll();
}

// Voices and sources go first and the clip references last, so a reference outlasts the sources
// that play its clip. It also runs after an incomplete initialization, so slots may be empty.
void GlobalSoundEffectController::DisposeAll() {
    for (std::optional<LoopingVoice>& voice : loop_voices_) {
        if (voice)
            voice->Dispose();
        voice.reset();
    }
    for (Engine::WeakHandle<Engine::AudioSource>& source : sources_) {
        AudioSourceUtility::DestroySource(source.Get());
        source.Reset();
    }
    for (std::optional<AudioClipReference>& reference : references_)
        reference.reset();
}

}  // namespace Lumivane::GlobalManager

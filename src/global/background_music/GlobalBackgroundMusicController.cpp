/*
 * Drives menu music as a small state machine over three scheduled voices. Initialisation loads and
 * decodes both clips, builds the voices, and only then subscribes to settings and scene changes.
 * After that, scene and focus events set the flags that Play checks and lead to either Play or
 * FadeOut, while Update advances a running fade or queues the next repetition. The gain handed to
 * the voices is volume_ times fade_factor_, and a finished fade ends in Stop.
 */
#include "global/background_music/GlobalBackgroundMusicController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneManager.h"
#include "engine/tasks/WhenAll.h"
#include "utilities/audio/AudioSourceUtility.h"

namespace Lumivane::GlobalManager {

using Utilities::Audio::AudioClipReference;
using Utilities::Audio::AudioSourceUtility;

bool GlobalBackgroundMusicController::IsMusicFreeScene(std::string_view scene_name) {
    return scene_name == "Gameplay" || scene_name == "Song Select Scene";
}

bool GlobalBackgroundMusicController::IsSuppressedIn(const Engine::Scene& scene) {
    const std::string& name = scene.Name();
    return IsMusicFreeScene(name) || name == "Boot Scene";
}

Engine::Task<> GlobalBackgroundMusicController::InitializeAsync() {
    if (initialized_ || destroyed_)
        co_return;
    const bool ran = co_await initialization_.RunAsync(
        [this](Engine::CancellationToken token) { return InitializeOnce(std::move(token)); },
        GetCancellationTokenOnDestroy(), this);
    // InitializeOnce signals failure by returning with initialized_ still false, so whatever it
    // had created by then is released here for all its early exits.
    if (ran && !initialized_)
        DisposeVoices();
}

Engine::Task<> GlobalBackgroundMusicController::InitializeOnce(Engine::CancellationToken token) {
    if (!AudioClipReference::IsPackageReady()) {
        Engine::Log::Warning("Background music is disabled: the audio package is not ready.", this);
        co_return;
    }
    intro_reference_.emplace(std::string(kIntroLocation));
    loop_reference_.emplace(std::string(kLoopLocation));
    std::vector<Engine::Task<bool>> loads;
    loads.push_back(intro_reference_->LoadAsync(token));
    loads.push_back(loop_reference_->LoadAsync(token));
    const std::vector<bool> loaded = co_await Engine::WhenAll(std::move(loads));
    // The component may have been destroyed during the wait. Leaving here keeps the steps below
    // from filling members that OnDestroy has already cleared.
    token.ThrowIfCancellationRequested();
    if (!loaded[0] || !loaded[1]) {
        Engine::Log::Warning("Background music is disabled: BGM clips are missing from the audio package.",
                             this);
        co_return;
    }
    const std::shared_ptr<Engine::AudioClip> intro = intro_reference_->SharedAsset();
    const std::shared_ptr<Engine::AudioClip> loop = loop_reference_->SharedAsset();
    std::vector<Engine::Task<bool>> decodes;
    decodes.push_back(AudioSourceUtility::EnsureLoadedAsync(intro, token));
    decodes.push_back(AudioSourceUtility::EnsureLoadedAsync(loop, token));
    const std::vector<bool> decoded = co_await Engine::WhenAll(std::move(decodes));
    token.ThrowIfCancellationRequested();
    if (!decoded[0] || !decoded[1]) {
        Engine::Log::Warning("Background music is disabled: BGM clips could not be decoded.", this);
        co_return;
    }
    intro_voice_.emplace(AudioSourceUtility::CreateSource(GetGameObject(), "Intro", intro));
    // Both loop voices share one clip. A single voice could not overlap its own tail, because
    // PlayScheduled stops the voice first.
    loop_voices_[0].emplace(AudioSourceUtility::CreateSource(GetGameObject(), "Loop A", loop));
    loop_voices_[1].emplace(AudioSourceUtility::CreateSource(GetGameObject(), "Loop B", loop));

    // Read before subscribing, so a store that cannot be read leaves no handler behind.
    settings_ = &GlobalSettingsStore::Instance();
    ReadVolumeSetting();
    ApplyVolume();
    settings_subscription_ = settings_->AddChanged(
        [this](GlobalSettingsStore::SettingsPrefs key, const std::string&) { OnSettingChanged(key); });

    // The event reports later changes only, so the current scene is read once here, before Play
    // consults suppressed_.
    suppressed_ = IsSuppressedIn(Engine::SceneManager::GetActiveScene());
    scene_subscription_ = Engine::SceneManager::ActiveSceneChanged().Add(
        [this](Engine::Scene, Engine::Scene next) { OnActiveSceneChanged(next); });
    // Play does nothing while this is false, so it is set first.
    initialized_ = true;
    Play();
}

void GlobalBackgroundMusicController::Play() {
    if (!initialized_ || suppressed_ || !application_active_)
        return;
    if (!playing_) {
        const double now = Engine::AudioSettings::DspTime();
        next_loop_voice_ = 0;
        playing_ = true;
        // With the default fields and now = 100, the intro starts at 100.5 and the first loop at
        // 142.5. Both derive from the same clock reading, so the distance between them is exactly
        // introCutSeconds.
        next_loop_start_ = now + fields_.startDelaySeconds + fields_.introCutSeconds;
        intro_voice_->PlayScheduled(now + fields_.startDelaySeconds, volume_ * fade_factor_);
    } else if (fading_) {
        // The voices kept sounding through the fade and next_loop_start_ still holds, so only the
        // gain has to be restored.
        fading_ = false;
        fade_factor_ = 1.0f;
        ApplyVolume();
    }
}

void GlobalBackgroundMusicController::Update() {
    if (!playing_)
        return;
    if (fading_) {
        fade_elapsed_ += Engine::Time::UnscaledDeltaTime();
        // FadeOut begins a fade only for a positive duration, which keeps the divisor above zero.
        // With 0.8 s, an elapsed 0.2 s gives a factor of 0.75.
        fade_factor_ = 1.0f - std::clamp(fade_elapsed_ / fields_.fadeOutSeconds, 0.0f, 1.0f);
        ApplyVolume();
        if (fade_factor_ <= 0.0f)
            Stop();
        // No repetition is queued during a fade. With the default fields the fade takes 0.8 s
        // against a lead of 1.5 s, so a fade cancelled by Play normally still leaves time to queue
        // the next one punctually.
        return;
    }
    ScheduleNextLoop();
}

void GlobalBackgroundMusicController::ScheduleNextLoop() {
    const double now = Engine::AudioSettings::DspTime();
    // For a loop due at 142.5 with a lead of 1.5 s, the first frame at or after 141.0 gets past
    // this check.
    if (next_loop_start_ - now > fields_.scheduleLeadSeconds)
        return;
    ScheduledVoice& voice = *loop_voices_[next_loop_voice_];
    // The repetition two periods back may still ring on this voice.
    if (voice.IsBusyAt(now))
        return;
    // If frames stall until 143.0 for a loop due at 142.5, it starts at 143.1. The next start is
    // counted from that real start (236.02 with the default period), so one delay does not shorten
    // the following repetition.
    const double start = std::max(next_loop_start_, now + kMinimumScheduleAheadSeconds);
    voice.PlayScheduled(start, volume_ * fade_factor_);
    next_loop_voice_ = 1 - next_loop_voice_;
    next_loop_start_ = start + fields_.loopPeriodSeconds;
}

void GlobalBackgroundMusicController::FadeOut() {
    if (!playing_ || fading_)
        return;
    if (fields_.fadeOutSeconds <= 0.0f) {
        Stop();
        return;
    }
    fading_ = true;
    fade_elapsed_ = 0.0f;
    fade_factor_ = 1.0f;
}

void GlobalBackgroundMusicController::Stop() {
    fading_ = false;
    playing_ = false;
    // The factor returns to 1 without ApplyVolume, since the voices are being stopped and
    // PlayScheduled sets the gain anew at the next start.
    fade_factor_ = 1.0f;
    if (intro_voice_)
        intro_voice_->Stop();
    for (std::optional<ScheduledVoice>& voice : loop_voices_)
        if (voice)
            voice->Stop();
}

void GlobalBackgroundMusicController::ApplyVolume() {
    const float volume = volume_ * fade_factor_;
    if (intro_voice_)
        intro_voice_->SetVolume(volume);
    for (std::optional<ScheduledVoice>& voice : loop_voices_)
        if (voice)
            voice->SetVolume(volume);
}

void GlobalBackgroundMusicController::SetVolume(float volume) {
    // The NaN test comes first because std::clamp would pass NaN through. The value is not stored,
    // so the next change of the BGMVolume setting replaces it.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void GlobalBackgroundMusicController::ReadVolumeSetting() {
    // A stored "NaN" or "Infinity" would otherwise mute or overdrive the music: it reads as unset.
    const float percent =
        settings_->GetFiniteFloat(GlobalSettingsStore::SettingsPrefs::BGMVolume, kVolumeFallback);
    // The setting is a percentage: 80 becomes a gain of 0.8, and anything above 100 is held at 1.
    volume_ = std::clamp(percent / 100.0f, 0.0f, 1.0f);
}

void GlobalBackgroundMusicController::OnSettingChanged(GlobalSettingsStore::SettingsPrefs key) {
    if (key != GlobalSettingsStore::SettingsPrefs::BGMVolume || settings_ == nullptr)
        return;
    ReadVolumeSetting();
    ApplyVolume();
}

void GlobalBackgroundMusicController::OnActiveSceneChanged(const Engine::Scene& scene) {
    suppressed_ = IsSuppressedIn(scene);
    if (suppressed_)
        FadeOut();
    else
        Play();
}

void GlobalBackgroundMusicController::SetApplicationActive(bool active) {
    // Pause and focus events share this one flag, so a second event carrying the same state has no
    // effect.
    if (active == application_active_)
        return;
    application_active_ = active;
    if (active)
        Play();
    else
        FadeOut();
}

const ScheduledVoice* GlobalBackgroundMusicController::VoiceForTesting(int index) const {
    const std::optional<ScheduledVoice>& voice = index == 0 ? intro_voice_ : loop_voices_[index - 1];
    return voice ? &*voice : nullptr;
}

void GlobalBackgroundMusicController::OnDestroy() {
    initialized_ = false;
    destroyed_ = true;
    // The handlers capture this, so both subscriptions are removed before the component goes away.
    if (settings_ != nullptr && settings_subscription_)
        settings_->RemoveChanged(*settings_subscription_);
    settings_ = nullptr;
    settings_subscription_.reset();
    if (scene_subscription_)
        Engine::SceneManager::ActiveSceneChanged().Remove(*scene_subscription_);
    scene_subscription_.reset();
    playing_ = false;
    DisposeVoices();
}

void GlobalBackgroundMusicController::DisposeVoices() {
    for (std::optional<ScheduledVoice>* voice : {&intro_voice_, &loop_voices_[0], &loop_voices_[1]}) {
        // The voice refers to its source through a weak handle, so reset alone would leave the
        // source behind; Dispose has to run first. After a failed initialisation the voices may be
        // empty, which is why each is tested.
        if (*voice)
            (*voice)->Dispose();
        voice->reset();
    }
    intro_reference_.reset();
    loop_reference_.reset();
}

}  // namespace Lumivane::GlobalManager

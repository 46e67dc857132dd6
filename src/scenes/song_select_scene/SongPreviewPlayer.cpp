/*
 * Plays a faded, looping section of one song at a time. Request records what is wanted in pending_
 * and starts PlayAsync, which waits for the clip, the old preview's fade-out and the debounce
 * time, then schedules the new preview on the audio clock and records it in playing_. Update moves
 * fade_level_ towards fade_target_, keeps playback inside the window and starts a load again while
 * pending_ and playing_ differ and none is running. Awake has to run before a request with a path,
 * since it makes the cache.
 */
#include "scenes/song_select_scene/SongPreviewPlayer.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/WaitUntilAwaiter.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using Prefs = GlobalManager::GlobalSettingsStore::SettingsPrefs;

constexpr float kVolumeFallback = 100.0f;
// A start is never scheduled closer to now than this, so a late frame cannot schedule it in the past.
constexpr double kMinimumScheduleAheadSeconds = 0.1;
// A play position this far before the window's start counts as outside it.
constexpr double kWindowSlackSeconds = 0.05;

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

void SongPreviewPlayer::Awake() {
    Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
    if (source == nullptr)
        source = &GetGameObject().AddComponent<Engine::AudioSource>();
    // Looping serves a window that reaches the clip's end: playback wraps to 0 and ApplyWindow
    // moves it on to the window's start.
    source->SetLoop(true);
    source->SetVolume(0.0f);
    source_ = source;
    cache_ = std::make_unique<PreviewClipCache>(GetCancellationTokenOnDestroy());
    settings_subscription_ = GlobalManager::GlobalSettingsStore::Instance().AddChanged(
        [this](Prefs key, const std::string& text) { OnSettingChanged(key, text); });
    RefreshVolume();
}

void SongPreviewPlayer::OnDestroy() {
    // The load is cancelled before playback stops, and the source lets go of its clip before the
    // cache is disposed.
    CancelLoad();
    if (settings_subscription_)
        GlobalManager::GlobalSettingsStore::Instance().RemoveChanged(*settings_subscription_);
    settings_subscription_.reset();
    StopPlayback();
    if (cache_)
        cache_->Dispose();
}

void SongPreviewPlayer::OnSettingChanged(Prefs key, const std::string& /*text*/) {
    if (key == Prefs::BGMVolume)
        RefreshVolume();
}

void SongPreviewPlayer::RefreshVolume() {
    auto& settings = GlobalManager::GlobalSettingsStore::Instance();
    // A setting of 80 gives 0.8; until the settings are loaded the factor is 1.
    volume_factor_ = settings.IsLoaded()
                         ? Clamp01(settings.GetFiniteFloat(Prefs::BGMVolume, kVolumeFallback) / 100.0f)
                         : 1.0f;
}

void SongPreviewPlayer::Request(const PreviewRequest& request) {
    if (request.AudioPath.find_first_not_of(" \t\r\n") == std::string::npos) {
        Stop();
        return;
    }
    cache_->SetPending(request.AudioPath);
    if (pending_ == request)
        return;
    CancelLoad();
    // A start that is scheduled but not yet reached has nothing to fade out, so it is dropped at
    // once.
    if (scheduled_ && playing_ != request)
        StopPlayback();
    pending_ = request;
    request_time_ = Engine::Time::UnscaledTime();
    // With a start delay of 0.5 and a debounce of 0.2, the start is at least max(0.5, 0.3) = 0.5 s
    // away.
    earliest_start_dsp_ =
        Engine::AudioSettings::DspTime() +
        std::max<double>(fields_.previewStartDelaySeconds, fields_.requestDebounceSeconds + 0.1);
    // The wanted song is still on the source, perhaps fading out after a switch, so it fades back
    // in and nothing is loaded.
    if (playing_ == request) {
        fade_target_ = 1.0f;
        return;
    }
    fade_target_ = 0.0f;
    StartLoad();
}

void SongPreviewPlayer::Stop() {
    pending_.reset();
    CancelLoad();
    if (cache_)
        cache_->SetPending({});
    fade_target_ = 0.0f;
    if (scheduled_)
        StopPlayback();
}

bool SongPreviewPlayer::IsPlaying() const {
    const Engine::AudioSource* source = source_.Get();
    return playing_ && !scheduled_ && source != nullptr && source->IsPlaying();
}

void SongPreviewPlayer::CancelLoad() {
    if (!load_cancellation_)
        return;
    // Moved out before cancelling, so that code woken by Cancel already finds no load in progress.
    std::optional<Engine::CancellationTokenSource> cancellation =
        std::exchange(load_cancellation_, std::nullopt);
    cancellation->Cancel();
}

void SongPreviewPlayer::StopPlayback() {
    if (Engine::AudioSource* source = source_.Get()) {
        source->Stop();
        source->SetClip(nullptr);
        source->SetVolume(0.0f);
    }
    if (cache_)
        cache_->SetPlaying({});
    scheduled_ = false;
    fade_level_ = 0.0f;
    fade_target_ = 0.0f;
    playing_.reset();
}

void SongPreviewPlayer::StartLoad() {
    std::shared_ptr<PreviewClipEntry> entry = cache_->Acquire();
    // Without an entry no load is recorded, so Update can ask the cache again on a later frame.
    if (entry == nullptr || !pending_)
        return;
    load_cancellation_ =
        Engine::CancellationTokenSource::CreateLinkedTokenSource({GetCancellationTokenOnDestroy()});
    PlayAsync(*pending_, std::move(entry), load_cancellation_->Token(), ++load_flow_).Forget();
}

Engine::Task<> SongPreviewPlayer::PlayAsync(PreviewRequest request,
                                            std::shared_ptr<PreviewClipEntry> entry,
                                            Engine::CancellationToken token,
                                            std::uint64_t flow) {
    try {
        co_await Engine::WaitUntil([&entry] { return !entry->IsLoading; }, token);
        // An entry without a usable clip ends the flow quietly, through the same catch as a
        // cancel.
        if (entry->Clip == nullptr || entry->IsReleased)
            throw Engine::OperationCanceledException();
        // Update lowers fade_level_ meanwhile; both previews share one source, so the old one must
        // be silent before its clip is replaced.
        co_await Engine::WaitUntil(
            [this] {
                return fade_level_ <= 0.0f && application_active_ && !Engine::AudioListener::Pause() &&
                       Engine::Time::UnscaledTime() - request_time_ >= fields_.requestDebounceSeconds;
            },
            token);
        token.ThrowIfCancellationRequested();
        // Resets the fade, playing_ and the cache's playing path, so their new values have to be
        // set after it.
        StopPlayback();
        cache_->SetPlaying(request.AudioPath);
        RefreshVolume();
        const std::shared_ptr<Engine::AudioClip>& clip = entry->Clip;
        window_ = ComputeWindow(request, static_cast<float>(clip->Length()));
        Engine::AudioSource& source = *source_;
        source.SetClip(clip);
        const double start_frame = std::nearbyint(static_cast<double>(window_.Start) * clip->Frequency());
        const double frame = std::clamp(start_frame, 0.0, static_cast<double>(clip->Samples() - 1));
        source.SetTime(frame / clip->Frequency());
        source.SetVolume(0.0f);
        // When the earliest start is too near or past, the start moves to 0.1 s from now: an
        // earliest start of 20.5 at time 20.45 gives 20.55.
        scheduled_dsp_ =
            std::max(earliest_start_dsp_, Engine::AudioSettings::DspTime() + kMinimumScheduleAheadSeconds);
        source.PlayScheduled(scheduled_dsp_);
        scheduled_ = true;
        playing_ = request;
        fade_level_ = 0.0f;
        fade_target_ = 1.0f;
    } catch (const Engine::OperationCanceledException&) {
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, this);
    }
    // A cancelled flow may end after a newer one began; flow 1 must not clear the cancellation of
    // flow 2.
    if (flow == load_flow_)
        load_cancellation_.reset();
}

// A missing start means 0 and a missing end the clip's length. In a 120 s clip, 30 to 45 stays as
// it is, while 30 to 30.5 or a reversed 40 to 20 spans less than 1 s and becomes 0 to 120.
SongPreviewPlayer::Window SongPreviewPlayer::ComputeWindow(const PreviewRequest& request,
                                                           float length_seconds) {
    const float length = std::max(length_seconds, 0.0f);
    Window window{std::clamp(request.PreviewStart.value_or(0.0f), 0.0f, length),
                  std::clamp(request.PreviewEnd.value_or(length), 0.0f, length)};
    if (window.End - window.Start < 1.0f)
        window = {0.0f, length};
    return window;
}

float SongPreviewPlayer::WindowFade(float t) const {
    const float length = window_.End - window_.Start;
    if (length <= 0.0f)
        return 1.0f;
    // Capped at half the window, so that fade-in and fade-out meet in the middle: a 3 s window
    // with a 2 s fade uses 1.5 s.
    const float fade = std::min(fields_.fadeSeconds, length / 2.0f);
    if (fade <= 0.0f)
        return 1.0f;
    return std::min(Clamp01((t - window_.Start) / fade), Clamp01((window_.End - t) / fade));
}

void SongPreviewPlayer::Update() {
    Engine::AudioSource* source = source_.Get();
    if (source == nullptr)
        return;
    bool start_pending = false;
    if (scheduled_) {
        if (Engine::AudioSettings::DspTime() >= scheduled_dsp_)
            scheduled_ = false;
        else
            start_pending = true;
    }
    // The fade waits for the scheduled time; otherwise part of the fade-in would pass before the
    // sound starts.
    if (!start_pending) {
        const float step = Engine::Time::UnscaledDeltaTime() / std::max(fields_.switchFadeSeconds, 0.01f);
        fade_level_ = fade_level_ < fade_target_ ? std::min(fade_target_, fade_level_ + step)
                                                 : std::max(fade_target_, fade_level_ - step);
    }
    if (playing_) {
        if (fade_target_ <= 0.0f && fade_level_ <= 0.0f)
            StopPlayback();
        else if (!scheduled_)
            ApplyWindow();
    }
    if (pending_ && pending_ != playing_ && !load_cancellation_ && application_active_)
        StartLoad();
}

void SongPreviewPlayer::ApplyWindow() {
    Engine::AudioSource& source = *source_;
    double t = source.Time();
    // The slack tolerates a position slightly before the start: with a start of 30, 29.97 plays on
    // and 29.9 seeks to 30.
    if (t >= window_.End || window_.Start > t + kWindowSlackSeconds) {
        source.SetTime(window_.Start);
        t = window_.Start;
    }
    source.SetVolume(WindowFade(static_cast<float>(t)) * fade_level_ * volume_factor_);
}

void SongPreviewPlayer::SetActive(bool active) {
    if (application_active_ == active)
        return;
    application_active_ = active;
    Engine::AudioSource* source = source_.Get();
    if (source == nullptr || !playing_)
        return;
    // A start still scheduled is dropped instead of paused. That clears playing_ but not pending_,
    // so Update loads the request again once active.
    if (active)
        source->UnPause();
    else if (scheduled_)
        StopPlayback();
    else
        source->Pause();
}

}  // namespace Lumivane::Scenes::SongSelectScene

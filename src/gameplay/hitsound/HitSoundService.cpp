/*
 * Connects note hits, playback state and the component's life cycle to the audio library. Start
 * loads the two clip samples and then builds the hold voices, while Preload separately makes the
 * flick sound; both synthesise on a pool thread and store the result back on the main thread. Play
 * calls sound what has been loaded, and hold calls feed the music filter, which Tick applies from
 * the chart time.
 */
#include "gameplay/hitsound/HitSoundService.h"

#include <algorithm>

#include "audio/tervox/Tervox.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"
#include "engine/tasks/WhenAll.h"
#include "engine/tasks/YieldAwaiter.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::HitSound {

using Plugins::Tervox::Audio::Mixer;
using Plugins::Tervox::Audio::Tervox;

HitSoundService::HitSoundService() {
    // One more than the limit, because Tick empties a list only after it has passed kMaxPlayedIds;
    // the 101st id must still fit.
    played_taps_.reserve(kMaxPlayedIds + 1);
    played_catches_.reserve(kMaxPlayedIds + 1);
}

HitSoundService::~HitSoundService() = default;

void HitSoundService::SetClips(std::shared_ptr<Engine::AudioClip> tap,
                               std::shared_ptr<Engine::AudioClip> catch_clip) {
    tap_clip_ = std::move(tap);
    catch_clip_ = std::move(catch_clip);
}

void HitSoundService::Start() {
    StartAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<> HitSoundService::StartAsync(Engine::CancellationToken destroyed) {
    try {
        std::vector<Engine::Task<void>> loads;
        // The results are not checked: a sample that did not load plays nothing.
        auto load = [](Plugins::Tervox::Audio::Sample& sample, std::shared_ptr<Engine::AudioClip> clip,
                       Engine::CancellationToken token) -> Engine::Task<void> {
            // Nothing is captured: the clip and token are parameters, which the coroutine frame
            // keeps after the lambda itself is gone.
            co_await sample.Load(std::move(clip), std::move(token));
        };
        loads.push_back(load(tap_sample_, tap_clip_, destroyed));
        loads.push_back(load(catch_sample_, catch_clip_, destroyed));
        co_await Engine::WhenAll(std::move(loads));
        // The component may have been destroyed during the wait, so its members are left alone in
        // that case.
        if (destroyed.IsCancellationRequested()) {
            co_return;
        }
        ready_ = true;
        co_await Engine::SwitchToThreadPool();
        std::vector<std::vector<float>> layers = HoldVoicePcm::Generate();
        co_await Engine::SwitchToMainThread();
        if (destroyed.IsCancellationRequested()) {
            co_return;
        }
        hold_pcm_.Store(std::move(layers), true);
        // One voice per frame: each uploads two copies of the buffer.
        for (int i = 0; i < kHoldVoices; ++i) {
            voices_.push_back(std::make_unique<HoldVoice>(hold_pcm_));
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, destroyed);
        }
        voices_ready_ = true;
    } catch (...) {
        // StartAsync is started with Forget, so no caller sees a failure and it is logged here.
        // Cancellation is a normal end and stays out of the log.
        const std::exception_ptr error = std::current_exception();
        if (!Engine::IsCancellation(error) && !destroyed.IsCancellationRequested()) {
            Engine::Log::Exception(error);
        }
    }
}

Engine::Task<void> HitSoundService::Preload(Engine::CancellationToken token) {
    if (flick_audio_ != 0) {
        co_return;
    }
    const Engine::CancellationToken destroyed = GetCancellationTokenOnDestroy();
    co_await Engine::SwitchToThreadPool();
    std::vector<float> samples = flick_synth_.Generate();
    co_await Engine::SwitchToMainThread();
    destroyed.ThrowIfCancellationRequested();
    token.ThrowIfCancellationRequested();
    // Another Preload may have finished during the synthesis; replacing its handle would leave
    // that audio with nobody to release it.
    if (flick_audio_ != 0) {
        co_return;
    }
    if (!Tervox::IsValid()) {
        throw Engine::InvalidOperationException(kClosedDuringPreload);
    }
    flick_audio_ = Tervox::CreateAudioWithData(samples, FlickSoundSynth::FrameCount(samples),
                                               FlickSoundSynth::kSampleRate);
    if (flick_audio_ == 0) {
        throw Engine::InvalidOperationException(kUploadFailed);
    }
}

bool HitSoundService::FirstTime(std::vector<int>& played, int id) {
    if (std::find(played.begin(), played.end(), id) != played.end()) {
        return false;
    }
    played.push_back(id);
    return true;
}

void HitSoundService::PlayTap(int id) {
    // enabled_ is tested first, so an id that arrives while sounds are off is not used up.
    if (enabled_ && FirstTime(played_taps_, id)) {
        tap_sample_.PlayImmediate();
    }
}

void HitSoundService::PlayTapAlways(int) {
    if (enabled_) {
        tap_sample_.PlayImmediate();
    }
}

void HitSoundService::PlayFlick(int chart_time_ms, bool) {
    if (kFlickMarksFilter) {
        // The flick is marked before the checks below, so the music accent does not depend on the
        // flick sound being loaded or enabled.
        filter_.SetLastFlickTime(chart_time_ms);
    }
    if (!enabled_ || flick_audio_ == 0) {
        return;
    }
    float loudness = 1.0f;
    IGameplayServices* services = Services::Instance();
    if (IAudioService* audio = services != nullptr ? services->Audio() : nullptr) {
        loudness = audio->LoudnessAt(audio->SongTime());
    }
    // At volume 0.8 and loudness 0.5 the flick plays at 0.2.
    Tervox::Play(flick_audio_, volume_ * 0.5f * loudness, Mixer::Instant, Tervox::ChannelAutoAssign);
}

void HitSoundService::PlayCatch(int id) {
    if (enabled_ && FirstTime(played_catches_, id)) {
        catch_sample_.PlayImmediate();
    }
}

void HitSoundService::HoldHook(const Notes::HookNote& hook) {
    // Held notes are heard through the music filter only: hold voices never start (kHoldVoicesAllowed).
    filter_.HoldHook(hook);
}

void HitSoundService::HoldSlide(const Notes::SlideNote& slide) {
    IGameplayServices* services = Services::Instance();
    if (IAudioService* audio = services != nullptr ? services->Audio() : nullptr) {
        // Without an audio service there is no chart time to place the slide at, so it is not
        // registered.
        filter_.HoldSlide(slide, audio->ChartTime());
    }
}

void HitSoundService::Tick() {
    IGameplayServices* services = Services::Instance();
    IAudioService* audio = services != nullptr ? services->Audio() : nullptr;
    const bool playing = audio != nullptr && audio->IsPlaying();
    if (playing) {
        filter_.Update(audio->ChartTime());
    } else {
        filter_.EffectOff();
    }
    // StopAll also resets the filter, so once the voices exist a tick without playback forgets the
    // last flick.
    if (voices_ready_ && !playing) {
        StopAll();
    }
    for (std::vector<int>* played : {&played_taps_, &played_catches_}) {
        // A list of 100 ids stays and one of 101 is emptied whole, after which its ids can sound
        // again.
        if (played->size() > kMaxPlayedIds) {
            played->clear();
        }
    }
}

void HitSoundService::StopAll() {
    for (const auto& voice : voices_) {
        voice->StopImmediately();
    }
    filter_.Reset();
}

void HitSoundService::Reset() {
    played_taps_.clear();
    played_catches_.clear();
    StopAll();
}

void HitSoundService::SetVolume(float volume) {
    // The samples are told the volume here; the flick reads volume_ at each play.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    tap_sample_.SetVolume(volume_);
    catch_sample_.SetVolume(volume_);
}

void HitSoundService::OnDestroy() {
    hold_pcm_.Clear();
    try {
        for (const auto& voice : voices_) {
            voice->Release();
        }
        filter_.Reset();
        if (flick_audio_ != 0) {
            Tervox::ReleaseAudio(flick_audio_);
        }
    } catch (const Engine::EntryPointNotFoundException&) {
        // Nothing was uploaded to a library that is not there.
    }
    // These lines also run when the library was missing, so the handle ends as 0 and the voice
    // list empty either way.
    flick_audio_ = 0;
    voices_.clear();
    voices_ready_ = false;
}

}  // namespace Lumivane::Gameplay::HitSound

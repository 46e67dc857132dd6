/*
 * Start launches LoadAndPlay without waiting for it; that awaits LoadAudio and then calls Play if
 * the flag is set. The uploaded handle sits in audio_data_, where NullAudio means there is nothing
 * to play or release. ReleaseAudio gives the handle back, both when a new upload replaces it and
 * on destruction.
 */
#include "audio/pool/AudioPlayer.h"

#include <exception>
#include <utility>

#include "audio/tervox/Tervox.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tasks/CancellationTokenSource.h"

namespace Plugins::Tervox::Audio {

Engine::Task<> AudioPlayer::LoadAudio(Engine::CancellationToken token) {
    // Copies that stay valid if this player is destroyed while the upload runs.
    auto linked =
        Engine::CancellationTokenSource::CreateLinkedTokenSource({token, GetCancellationTokenOnDestroy()});
    const Engine::CancellationToken load_token = linked.Token();
    const std::intptr_t audio = co_await Tervox::CreateAudioFromClipAsync(audio_clip_, load_token);
    if (load_token.IsCancellationRequested()) {
        // The player may be gone; the upload must not outlive the load that asked for it.
        if (audio != Tervox::NullAudio)
            Tervox::ReleaseAudio(audio);
        throw Engine::OperationCanceledException();
    }
    // The old audio goes only after the new upload has ended, so Play still works meanwhile. An
    // upload that yields NullAudio replaces it too.
    ReleaseAudio();
    audio_data_ = audio;
}

void AudioPlayer::Play() {
    if (audio_data_ == Tervox::NullAudio)
        return;
    Tervox::Play(audio_data_, volume_, Mixer::Instant, Tervox::ChannelAutoAssign);
}

void AudioPlayer::Start() {
    LoadAndPlay(GetCancellationTokenOnDestroy()).Forget();
}

void AudioPlayer::OnDestroy() {
    ReleaseAudio();
}

Engine::Task<> AudioPlayer::LoadAndPlay(Engine::CancellationToken token) {
    try {
        co_await LoadAudio(token);
        if (play_on_awake_)
            Play();
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

void AudioPlayer::ReleaseAudio() {
    // The exchange empties the field as it hands the value over, so a repeated call releases
    // nothing twice.
    if (audio_data_ != Tervox::NullAudio)
        Tervox::ReleaseAudio(std::exchange(audio_data_, Tervox::NullAudio));
}

}  // namespace Plugins::Tervox::Audio

#pragma once

// A component that uploads one engine audio clip to the native engine and plays it on the Instant
// mixer. When its scene starts it loads the clip and then, with PlayOnAwake, plays it once. It owns
// the native audio it uploaded and releases it when destroyed; destruction also cancels a load in
// flight. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio {

class AudioPlayer : public Engine::Component {
  public:
    const std::shared_ptr<Engine::AudioClip>& AudioClip() const { return audio_clip_; }
    void SetAudioClip(std::shared_ptr<Engine::AudioClip> clip) { audio_clip_ = std::move(clip); }
    bool PlayOnAwake() const { return play_on_awake_; }
    void SetPlayOnAwake(bool play) { play_on_awake_ = play; }
    float Volume() const { return volume_; }
    void SetVolume(float volume) { volume_ = volume; }
    // The uploaded native audio; 0 until a load has finished.
    std::intptr_t AudioData() const { return audio_data_; }

    // Uploads the clip, replacing (and releasing) audio uploaded before; 0 when the upload fails.
    // Ends with OperationCanceledException when the token fires or the player is destroyed first.
    Engine::Task<> LoadAudio(Engine::CancellationToken token = {});
    // Plays the audio from its start on a free voice; does nothing until a load has finished.
    void Play();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task<> LoadAndPlay(Engine::CancellationToken token);
    void ReleaseAudio();

    std::shared_ptr<Engine::AudioClip> audio_clip_;
    bool play_on_awake_ = false;
    float volume_ = 1.0f;
    std::intptr_t audio_data_ = 0;
};

}  // namespace Plugins::Tervox::Audio

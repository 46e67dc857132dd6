#pragma once

// The voice of a looping sound effect (the pause loop): an engine source set to loop, started at a
// volume and stopped at once or with a linear fade over unscaled frame time. A Play during the fade
// takes the voice back to full volume without restarting its sound. Volumes are linear gains in
// [0, 1], fades in seconds. Owns its source's object (Dispose destroys it). Main thread only.

#include "engine/audio/AudioSource.h"
#include "engine/core/WeakHandle.h"

namespace Lumivane::GlobalManager {

class LoopingVoice {
  public:
    // Sets the source to loop.
    explicit LoopingVoice(Engine::AudioSource& source);

    void Play(float volume);
    void SetVolume(float volume);
    // Fades to silence over `seconds` and stops; 0 or less (or not playing) stops at once.
    void StopWithFade(float seconds);
    void StopNow();
    // Advances a fade by the frame time.
    void Tick(float delta_seconds);
    bool IsPlaying() const { return playing_; }
    // Stops and destroys the source.
    void Dispose();

    Engine::AudioSource* Source() const { return source_.Get(); }

  private:
    void ApplyVolume();

    Engine::WeakHandle<Engine::AudioSource> source_;
    bool playing_ = false;
    float volume_ = 1.0f;
    float fade_remaining_ = 0.0f;
    float fade_duration_ = 0.0f;
    float fade_factor_ = 1.0f;
};

}  // namespace Lumivane::GlobalManager

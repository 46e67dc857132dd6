#pragma once

// One voice of the menu music: an engine audio source started at a time on the DSP clock, which
// knows until when its clip will sound. The intro and the two alternating loop voices are one each.
// Times are DSP seconds. Owns its source's object (Dispose destroys it). Main thread only.

#include "engine/audio/AudioSource.h"
#include "engine/core/WeakHandle.h"

namespace Lumivane::GlobalManager {

class ScheduledVoice {
  public:
    explicit ScheduledVoice(Engine::AudioSource& source);

    // Stops, then (with a clip) sets the volume, clamped to [0, 1], and schedules the clip's start.
    void PlayScheduled(double start_time, float volume);
    // Scheduled, with a clip, and the time before the clip's end.
    bool IsBusyAt(double time) const;
    void Stop();
    void SetVolume(float volume);
    // Stops and destroys the source.
    void Dispose();

    bool IsScheduled() const { return scheduled_; }
    double EndTime() const { return end_time_; }
    Engine::AudioSource* Source() const { return source_.Get(); }

  private:
    Engine::WeakHandle<Engine::AudioSource> source_;
    bool scheduled_ = false;
    double end_time_ = 0.0;
};

}  // namespace Lumivane::GlobalManager

#pragma once

// The song of a play: its sample on the audio plug-in, the song clock and the loudness that the
// presentation follows. Extends the playback control. Main thread only.

#include <memory>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "gameplay/services/IPlaybackControl.h"

namespace Engine {
class AudioClip;
}

namespace Plugins::Tervox::Audio {
class Sample;
}

namespace Lumivane::Gameplay {

class IAudioService : public IPlaybackControl {
  public:
    // Null while no song is loaded.
    virtual Plugins::Tervox::Audio::Sample* Sample() const = 0;
    virtual Engine::AudioClip* Clip() const = 0;
    virtual bool IsLoaded() const = 0;
    // Chart-time length of the song in ms; 0 while unknown.
    virtual int ChartDuration() const = 0;
    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float LoudnessAt(int song_time_ms) const = 0;
    // A null clip unloads. The clip is shared: the load job keeps it alive while it runs.
    virtual Engine::Task<void> LoadAsync(std::shared_ptr<Engine::AudioClip> clip,
                                         Engine::CancellationToken token) = 0;
    // Advances the song clock; once per frame.
    virtual void TickClock() = 0;
    virtual void SeekChart(int chart_time_ms, bool resync) = 0;
    virtual void Unload() = 0;
};

}  // namespace Lumivane::Gameplay

#pragma once

// The gameplay service that owns the song of a play: it loads the song's clip
// into one sample on the Buffered mixer, plays, pauses and seeks it, keeps the
// smoothed song clock that the gameplay manager reads once per frame, and
// computes, a block per frame after each load, the loudness envelope that the
// flick hit sound follows. Song time and chart time are whole milliseconds;
// chart time is song time minus the player's audio offset.
//
// A load runs on its own sample and installs it only while it is still the
// newest load; a superseded load, an unload or the service's destruction drops
// what it loaded. Other services are reached only through the registry
// (Services::Instance). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/tervox/Sample.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "gameplay/audio/LoudnessEnvelope.h"
#include "gameplay/audio/SongClock.h"
#include "gameplay/services/IAudioService.h"

namespace Lumivane::Gameplay::Audio {

class AudioService : public Engine::Component, public IAudioService {
  public:
    // The song always starts at least this long before its first audio sample.
    static constexpr int kLeadInMs = 2000;
    static constexpr const char* kLoadFailedMessage = "AudioService could not load the selected AudioClip.";

    AudioService();
    ~AudioService() override;

    // IPlaybackControl
    int Length() const override { return song_length_ms_; }
    int SongTime() const override;
    void SeekAndResync(int song_time_ms) override;
    int ChartTime() const override { return SongTime() - audio_offset_ms_; }
    void SeekToChartTime(int chart_time_ms) override { SeekChart(chart_time_ms, true); }
    int Offset() const override { return audio_offset_ms_; }
    void SetOffset(int offset_ms) override { audio_offset_ms_ = offset_ms; }
    bool IsPlaying() const override { return sample_->IsPlaying(); }
    void Resume() override;
    void Pause() override { sample_->Pause(); }
    void Stop() override { sample_->Stop(); }
    void Seek(int song_time_ms) override;
    void Play() override { Resume(); }

    // IAudioService
    Plugins::Tervox::Audio::Sample* Sample() const override { return sample_.get(); }
    Engine::AudioClip* Clip() const override { return loaded_clip_.get(); }
    bool IsLoaded() const override { return sample_->IsLoaded(); }
    int ChartDuration() const override;
    float Volume() const override { return sample_->Volume(); }
    void SetVolume(float volume) override;
    float LoudnessAt(int song_time_ms) const override;
    Engine::Task<void> LoadAsync(std::shared_ptr<Engine::AudioClip> clip,
                                 Engine::CancellationToken token) override;
    void TickClock() override;
    void SeekChart(int chart_time_ms, bool resync) override;
    void Unload() override;

    // True once the envelope of the loaded song has been computed (it may still
    // be empty).
    bool HasEnvelopeForTesting() const { return envelope_ready_; }

  protected:
    void OnDestroy() override;

  private:
    static std::unique_ptr<Plugins::Tervox::Audio::Sample> MakeSongSample();
    // The chart OFFSET of the chart service's chart, 0 without one.
    static int ChartOffset();
    Engine::Task<> LoadJob(std::shared_ptr<Engine::AudioClip> clip,
                           std::int32_t generation,
                           Engine::CancellationToken destroyed);
    Engine::Task<> EnvelopeJob(std::shared_ptr<Engine::AudioClip> clip,
                               std::int32_t generation,
                               Engine::CancellationToken destroyed);
    void CancelLoadCompletion();

    std::unique_ptr<Plugins::Tervox::Audio::Sample> sample_;
    SongClock clock_;
    int song_length_ms_ = 0;
    int audio_offset_ms_ = 0;
    std::shared_ptr<Engine::AudioClip> pending_clip_;
    std::shared_ptr<Engine::AudioClip> loaded_clip_;
    std::unique_ptr<Engine::TaskCompletionSource<>> load_completion_;
    std::int32_t generation_ = 0;
    std::vector<float> envelope_;
    bool envelope_ready_ = false;
};

}  // namespace Lumivane::Gameplay::Audio

#pragma once

// One playable native audio with its playback state: it turns an engine clip into a native buffer,
// starts, pauses, resumes and seeks it on one mixer, and reports its position on the DSP clock. The
// song of a play, the tap and catch hit sounds and the calibration click track are each one.
//
// Positions, lengths and offsets are double seconds; StartDspTime is on the DSP clock. The owner of
// a sample owns its native audio: Unload, Dispose or destruction release it. Destruction also
// cancels a Load in flight; that load then releases what it uploaded.
//
// Main thread only. Play calls on an unloaded sample pass the handle 0 to the library, which plays
// nothing; callers test IsLoaded first.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "audio/tervox/Channel.h"
#include "audio/tervox/ISampleLoadMethod.h"
#include "audio/tervox/Mixer.h"
#include "audio/tervox/SampleLoadWay.h"
#include "engine/audio/AudioClip.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio {

class Sample {
  public:
    Sample();
    ~Sample();
    Sample(const Sample&) = delete;
    Sample& operator=(const Sample&) = delete;

    // DSP time at which position 0 of the audio is (or would have been) heard.
    double StartDspTime() const { return start_dsp_time_; }
    // Position of the sample on a timeline, in seconds; sequencers sort by it.
    double Offset() const { return offset_; }
    void SetOffset(double offset) { offset_ = offset; }
    // Offset plus length, a length not yet known counting as 0.
    double OffsetEnd() const;
    // Seconds into the audio: derived from the DSP clock while playing, the kept position otherwise.
    double PlayTime() const;
    std::uint16_t GetChannel() const { return channel_.index; }
    void SetChannel(std::uint16_t index) { channel_ = index; }
    float Volume() const { return volume_; }
    // Also changes the playing voice.
    void SetVolume(float volume);
    bool IsPlaying() const { return playing_; }
    // PlayTime has reached the length; false while the length is not known.
    bool IsFinished() const;
    const std::shared_ptr<Engine::AudioClip>& Clip() const { return clip_; }
    bool IsValid() const { return clip_ != nullptr || audio_ != 0; }
    bool IsLoaded() const { return audio_ != 0; }
    // Seconds; NaN until a load has read the clip.
    double Length() const { return length_; }

    Mixer PlaybackMixer() const { return playback_mixer_; }
    void SetPlaybackMixer(Mixer mixer) { playback_mixer_ = mixer; }
    const std::string& Location() const { return location_; }
    void SetLocation(std::string location) { location_ = std::move(location); }
    Plugins::Tervox::Audio::SampleLoadWay SampleLoadWay() const { return sample_load_way_; }
    void SetSampleLoadWay(Plugins::Tervox::Audio::SampleLoadWay way) { sample_load_way_ = way; }
    void SetSampleLoadMethod(std::shared_ptr<ISampleLoadMethod> method) {
        sample_load_method_ = std::move(method);
    }
    bool DestroyedClipWhenLoaded() const { return destroyed_clip_when_loaded_; }
    // After a successful load, forget the clip and unload its engine audio data.
    void SetDestroyedClipWhenLoaded(bool destroy) { destroyed_clip_when_loaded_ = destroy; }

    // Starts the audio from its beginning now.
    void PlayImmediate();
    // `with_offset` has no effect.
    void PlayDelayed(double delay_time, bool with_offset);
    // Position 0 is heard at the DSP time, plus Offset when `with_offset`.
    void PlayScheduled(double scheduled_dsp_time, bool with_offset);
    // Stops the voice and keeps the position.
    void Pause();
    // Pauses and goes back to position 0.
    void Stop();
    void Toggle();
    // Plays on from the kept position; does nothing while already playing.
    void Resume();
    // Moves the position; a playing sample goes on playing from there.
    void Seek(double play_time);

    // Completes with true once the sample holds native audio. A loaded sample is not loaded again.
    Engine::Task<bool> Load(std::shared_ptr<Engine::AudioClip> clip, Engine::CancellationToken token = {});
    void Unload();
    // Releases the audio and loads again by location (the way None cannot succeed here).
    Engine::Task<> Reload(std::shared_ptr<Engine::AudioClip> clip, Engine::CancellationToken token = {});
    // 0 for the same sample, 1 for none, else by Offset (NaN first).
    int CompareTo(const Sample* other) const;
    // A sample on the same clip and native audio. The source keeps owning that audio: the clone never
    // releases it and must not outlive the source's audio.
    std::unique_ptr<Sample> MakeClone() const;
    void Dispose();

  private:
    Engine::Task<std::shared_ptr<Engine::AudioClip>> ObtainClip(std::shared_ptr<Engine::AudioClip> clip);
    // Releases the native audio, swallowing a failing library (destruction must not throw).
    void ReleaseQuietly() noexcept;

    double time_when_stopped_ = 0.0;
    double offset_ = 0.0;
    double start_dsp_time_ = 0.0;
    bool playing_ = false;
    std::shared_ptr<Engine::AudioClip> clip_;
    std::intptr_t audio_ = 0;
    // False for a clone, which only borrows its source's audio.
    bool owns_audio_ = true;
    float volume_ = 1.0f;
    Mixer playback_mixer_ = Mixer::Instant;
    Channel channel_{std::uint16_t{0xFFFF}};
    double length_ = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<ISampleLoadMethod> sample_load_method_;
    Plugins::Tervox::Audio::SampleLoadWay sample_load_way_ = Plugins::Tervox::Audio::SampleLoadWay::None;
    bool destroyed_clip_when_loaded_ = false;
    std::string location_;
    // Cancelled at destruction, so a load in flight never touches a destroyed sample.
    Engine::CancellationTokenSource lifetime_;
};

}  // namespace Plugins::Tervox::Audio

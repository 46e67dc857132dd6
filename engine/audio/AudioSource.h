#pragma once

// Plays one engine clip through the native mixer's Instant mixer, beside the hit sounds, so every
// sound of the game shares one output, one DSP clock and one offline mix. A source starts its clip
// at once or at a time on the DSP clock, loops it without a gap (the mixer repeats the buffer, so no
// frame is missing or doubled at the seam), pauses and resumes it at the same position, and answers
// its position. Sources are always 2D and pass no effects; they never start on their own.
//
// Times are double seconds: DSP times on the native clock (AudioSettings::DspTime), positions in the
// clip. The clip's native copy is made when the clip is set (or at the first play, when its data was
// not loaded then), so a play never resamples. The listener pause (AudioListener) holds every source
// at its position until it is lifted. Main thread only; the audio thread never sees a source.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace Engine {

class AudioSource final : public Component {
  public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // Stops what plays and prepares the clip's native copy.
    void SetClip(std::shared_ptr<AudioClip> clip);
    // Linear gain, clamped to [0, 1]; a playing voice follows within one mix block.
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    // Switched off while playing, the repetition under way plays to its end.
    void SetLoop(bool loop);

    // Plays the clip from Time() now (from the start unless SetTime moved it).
    void Play();
    // Frame 0 of the clip is heard at the DSP time; a time already past starts at once that far in.
    void PlayScheduled(double dsp_time);
    // Ends the play; the position goes back to 0.
    void Stop();
    // Keeps the position (or what is left of a scheduled start's wait) until UnPause.
    void Pause();
    void UnPause();
    // Playing, or scheduled to, and neither paused by Pause nor past the clip's end. A source held
    // by the listener pause counts as playing.
    bool IsPlaying() const;
    // Seconds into the clip: from the DSP clock while playing (0 before a scheduled start), the kept
    // position otherwise.
    double Time() const;
    // Moves the position; a playing source goes on from there. Clamped to the clip.
    void SetTime(double seconds);

  protected:
    void OnDestroy() override;

  private:
    friend class AudioListener;
    enum class State { Stopped, Playing, Paused };

    // Starts the voice so that clip position 0 is heard at start_dsp (which may be past); at_once
    // takes the first frame the mixer mixes instead, so nothing of the clip's start is skipped.
    void StartVoice(double start_dsp, bool at_once);
    bool VoiceMayPlay() const;
    // Stops the voice when it can still be playing, so a channel given to another voice since is
    // never stopped.
    void StopVoice();
    // A play that has run past the clip's end becomes a stop.
    void Settle();
    double ClipLength() const;
    // Seconds from now to the (virtual) start of the clip's position 0; negative once started.
    double OffsetFromNow() const;
    void HoldForListener();
    void ReleaseFromListener();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    State state_ = State::Stopped;
    // Held by the listener pause (with state Playing); offset_ is kept meanwhile.
    bool held_ = false;
    std::uint16_t channel_ = kNoChannel;
    // DSP time of clip position 0 of the current play (of its first repetition when looping) and of
    // its end (infinite while looping).
    double start_dsp_ = 0.0;
    double end_dsp_ = 0.0;
    // Paused or held: OffsetFromNow at that moment. Stopped: minus the position SetTime gave.
    double offset_ = 0.0;

    static constexpr std::uint16_t kNoChannel = 0xFFFF;
};

}  // namespace Engine

#pragma once

// A component that plays a SampleTrack on the native DSP clock: each frame it schedules the samples
// whose offset comes within BufferOffset seconds, each for the exact DSP time of its place on the
// timeline, and keeps the scheduled ones in a heap by end time. Pausing, stopping, seeking and
// looping stop every voice it scheduled that has not ended yet.
//
// Timeline positions and lengths are seconds; DSP times are seconds on the native output clock.
// Per-frame work allocates nothing: the heap is sized for the whole track when the track is set.
// Main thread only.

#include <limits>
#include <memory>

#include "audio/containers/PriorityQueue.h"
#include "audio/containers/QueueList.h"
#include "audio/sequencer/SampleTrack.h"
#include "audio/tervox/Sample.h"
#include "engine/core/Component.h"

namespace Plugins::Tervox::Audio {

class SampleSequencer : public Engine::Component {
  public:
    // A scheduled sample and the timeline time at which it ends; ordered by that time.
    struct AudioInfo {
        std::shared_ptr<Sample> sample;
        double end_time = 0.0;

        friend bool operator<(const AudioInfo& a, const AudioInfo& b) { return a.end_time < b.end_time; }
    };

    const std::shared_ptr<SampleTrack>& Track() const { return track_; }
    // Pauses, rewinds to 0 and rebuilds the timeline from the new track's samples.
    void SetTrack(std::shared_ptr<SampleTrack> track);

    // DSP now minus the start of the timeline, whether playing or not.
    double PlayingTime() const;
    // The position: derived from the DSP clock while playing (at most Length in editor mode), the
    // kept position otherwise.
    double PlayTimeRaw() const;
    double PlayTime() const { return PlayTimeRaw(); }
    bool IsPlaying() const { return playing_; }
    // The kept position has reached the end of the timeline.
    bool IsEnd() const { return time_when_stopped_ >= end_time_; }

    // Plays from the position; ignored at or past the end of the timeline.
    void Play(double start_time);
    void Pause();
    void Stop();
    void Resume();
    void Toggle();
    // Moves the position and plays on from there when playing. With `safe`, a position before 0 or
    // past the end is ignored.
    void Seek(double position, bool safe);
    // Stops every scheduled voice and rewinds the queue; refills and sorts it from the track in
    // editor mode or when it is empty, and recomputes the timeline's length.
    void Reload();
    // Stops the voice of every sample still scheduled and forgets them.
    void StopAllSamples();
    // Schedules the sample for its place on the timeline and records when it ends.
    void PrepareAudio(const std::shared_ptr<Sample>& sample);

    double BufferOffset() const { return buffer_offset_; }
    void SetBufferOffset(double seconds) { buffer_offset_ = seconds; }
    double MinLength() const { return min_length_; }
    void SetMinLength(double seconds) { min_length_ = seconds; }
    // The timeline's length after the last reload: the longest of MinLength and every sample's end.
    double Length() const { return length_; }
    double LoopTime() const { return loop_time_; }
    void SetLoopTime(double seconds) { loop_time_ = seconds; }
    bool IsEditor() const { return is_editor_; }
    void SetIsEditor(bool is_editor) { is_editor_ = is_editor; }

  protected:
    void Update() override;

  private:
    std::shared_ptr<SampleTrack> track_;
    Algorithm::QueueList<std::shared_ptr<Sample>> queue_sample_;
    Algorithm::PriorityQueue<AudioInfo> list_audio_playing_;
    bool playing_ = false;
    double start_dsp_time_ = 0.0;
    double time_when_stopped_ = 0.0;
    double end_time_ = 0.0;
    double buffer_offset_ = 0.5;
    double min_length_ = 10.0;
    double length_ = 0.0;
    double loop_time_ = std::numeric_limits<double>::infinity();
    bool is_editor_ = false;
};

}  // namespace Plugins::Tervox::Audio

/*
 * Plays a track's samples against the audio engine's DSP clock. Reload fills a queue sorted by
 * offset, and Update moves samples from it into a heap of scheduled ones shortly before they are
 * due, dropping them once their end time has passed. Play time is derived from start_dsp_time_
 * while playing and read from time_when_stopped_ otherwise. Update has to be called regularly,
 * since nothing else schedules samples.
 */
#include "audio/sequencer/SampleSequencer.h"

#include <algorithm>
#include <utility>

#include "audio/containers/Sort.h"
#include "audio/tervox/Tervox.h"

namespace Plugins::Tervox::Audio {

void SampleSequencer::SetTrack(std::shared_ptr<SampleTrack> track) {
    Pause();
    track_ = std::move(track);
    time_when_stopped_ = 0.0;
    // Emptied first, so the reload refills it from the new track instead of rewinding the old one.
    queue_sample_.ClearAndRestart();
    Reload();
}

double SampleSequencer::PlayingTime() const {
    return Tervox::OutputDSPTime() - start_dsp_time_;
}

double SampleSequencer::PlayTimeRaw() const {
    if (!playing_)
        return time_when_stopped_;
    const double time = PlayingTime();
    return is_editor_ ? std::min(time, end_time_) : time;
}

void SampleSequencer::Play(double start_time) {
    if (start_time >= end_time_)
        return;
    Reload();
    playing_ = true;
    // The origin is set back by the start time: at clock 100, starting from 12 stores 88, so at
    // clock 103 the play time is 15.
    start_dsp_time_ = Tervox::OutputDSPTime() - start_time;
}

void SampleSequencer::Pause() {
    if (!playing_)
        return;
    // Read while playing_ is still true; afterwards PlayTimeRaw would return the previous stop
    // time.
    time_when_stopped_ = PlayTimeRaw();
    playing_ = false;
    StopAllSamples();
}

void SampleSequencer::Stop() {
    Pause();
    time_when_stopped_ = 0.0;
}

void SampleSequencer::Resume() {
    Play(time_when_stopped_);
}

void SampleSequencer::Toggle() {
    if (playing_)
        Pause();
    else
        Resume();
}

void SampleSequencer::Seek(double position, bool safe) {
    if (safe && (position < 0.0 || position > end_time_))
        return;
    // Remembered first, because Pause clears the flag. Seeking to the very end leaves the
    // sequencer paused there, as Play refuses a start at or past end_time_.
    const bool was_playing = playing_;
    Pause();
    time_when_stopped_ = position;
    if (was_playing)
        Play(position);
}

void SampleSequencer::Reload() {
    StopAllSamples();
    // Outside the editor a filled queue is only rewound, so later changes to the track's sample
    // list are not picked up; in the editor each Reload rebuilds it.
    if (!is_editor_ && !queue_sample_.empty()) {
        queue_sample_.Restart();
        return;
    }
    queue_sample_.ClearAndRestart();
    if (track_)
        queue_sample_.assign(track_->Samples().begin(), track_->Samples().end());
    // Update stops at the first sample that is not yet due, which is right only if offsets ascend.
    Algorithm::Sort::ShellSort(queue_sample_, &SampleTrack::EarlierOffset);
    end_time_ = min_length_;
    for (const std::shared_ptr<Sample>& sample : queue_sample_)
        end_time_ = std::max(end_time_, sample->OffsetEnd());
    length_ = end_time_;
    // Every sample of the queue can be scheduled at once, so frames never grow the heap.
    list_audio_playing_.SetCapacity(queue_sample_.size());
}

void SampleSequencer::StopAllSamples() {
    while (list_audio_playing_.HasNext())
        list_audio_playing_.Pop().sample->Stop();
}

void SampleSequencer::PrepareAudio(const std::shared_ptr<Sample>& sample) {
    sample->PlayScheduled(start_dsp_time_, true);
    list_audio_playing_.Push(AudioInfo{sample, sample->OffsetEnd()});
}

void SampleSequencer::Update() {
    if (!playing_)
        return;
    double time = PlayTimeRaw();
    if (time >= end_time_) {
        Pause();
        return;
    }
    // Seek restarts from 0 and rewinds the queue, so the time must be read again for the loops
    // below.
    if (time >= loop_time_) {
        Seek(0.0, false);
        time = PlayTimeRaw();
    }
    while (list_audio_playing_.HasNext() && list_audio_playing_.Peek().end_time <= time) {
        // The voice has ended on its own, and its channel may already serve another voice: the sample
        // must not stop or claim it again.
        list_audio_playing_.Pop().sample->SetChannel(Tervox::InvalidChannel);
    }
    // With a buffer of 0.5, a sample at offset 10 is handed over from time 9.5 on. After a start
    // in the middle the queue begins at its front, so samples with earlier offsets are scheduled
    // as well.
    while (queue_sample_.HasNext() && queue_sample_.Peek()->Offset() <= time + buffer_offset_)
        PrepareAudio(queue_sample_.Next());
}

}  // namespace Plugins::Tervox::Audio

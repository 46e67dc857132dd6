/*
 * Holds the song of a play: loads its clip into a sample, keeps a millisecond clock in step with
 * that sample and works out a loudness envelope in the background. LoadAsync starts a LoadJob,
 * which swaps in the finished sample, seeks to the start and launches EnvelopeJob. Both jobs carry
 * the generation number they were started with; a newer load or Unload raises generation_, and an
 * outdated job then drops its result. Callers waiting for a load share one completion source. Song
 * time is chart time plus audio_offset_ms_.
 */
#include "gameplay/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/base/Time.h"
#include "engine/tasks/YieldAwaiter.h"
#include "gameplay/chart/Chart.h"
#include "gameplay/services/Services.h"

namespace Lumivane::Gameplay::Audio {

using Plugins::Tervox::Audio::Mixer;
using Plugins::Tervox::Audio::SampleLoadWay;

namespace {

// Two seconds of audio per frame keep the envelope from stalling a frame.
constexpr int kEnvelopeBlockSeconds = 2;

IChartService* ChartServiceOrNull() {
    IGameplayServices* services = Services::Instance();
    return services != nullptr ? services->Chart() : nullptr;
}

}  // namespace

// A sample exists from construction on and is only ever replaced by another, so the methods use
// sample_ without a null test.
AudioService::AudioService() : sample_(MakeSongSample()) {}

AudioService::~AudioService() = default;

std::unique_ptr<Plugins::Tervox::Audio::Sample> AudioService::MakeSongSample() {
    auto sample = std::make_unique<Plugins::Tervox::Audio::Sample>();
    sample->SetPlaybackMixer(Mixer::Buffered);
    sample->SetSampleLoadWay(SampleLoadWay::None);
    // The clip must keep its data after the upload, because EnvelopeJob still reads frames from
    // it.
    sample->SetDestroyedClipWhenLoaded(false);
    return sample;
}

int AudioService::ChartOffset() {
    IChartService* chart_service = ChartServiceOrNull();
    if (chart_service == nullptr || chart_service->Chart() == nullptr) {
        return 0;
    }
    return chart_service->Chart()->offset;
}

int AudioService::SongTime() const {
    // Rounds to the nearest millisecond, so 1234.6 gives 1235 where a bare cast would give 1234.
    return static_cast<int>(std::nearbyint(clock_.ClockMs()));
}

void AudioService::SeekAndResync(int song_time_ms) {
    Seek(song_time_ms);
    if (IChartService* chart_service = ChartServiceOrNull()) {
        chart_service->Resync();
    }
}

void AudioService::Resume() {
    if (sample_->IsLoaded() && !sample_->IsPlaying()) {
        sample_->Resume();
    }
}

void AudioService::Seek(int song_time_ms) {
    // Positions before the audio are allowed as lead-in. With a lead-in of 2000, a chart offset of
    // -500 and an audio offset of 30, the lowest position is -1970.
    const int lower_bound = std::min(std::min(0, ChartOffset()), -kLeadInMs) + audio_offset_ms_;
    int position = std::max(song_time_ms, lower_bound);
    // A length of 0 means that no song is loaded, and then there is no upper limit.
    if (song_length_ms_ > 0) {
        position = std::min(position, song_length_ms_);
    }
    clock_.Seek(position);
    if (sample_->IsLoaded()) {
        sample_->Seek(position / 1000.0);
    }
}

int AudioService::ChartDuration() const {
    return std::max(0, song_length_ms_ - audio_offset_ms_);
}

void AudioService::SetVolume(float volume) {
    sample_->SetVolume(std::clamp(volume, 0.0f, 1.0f));
}

float AudioService::LoudnessAt(int song_time_ms) const {
    // Without an envelope, whether still being built or not available, the song counts as fully
    // loud. Otherwise times outside it take the first or last window.
    if (envelope_.empty()) {
        return 1.0f;
    }
    const long index = std::clamp<long>(song_time_ms / LoudnessEnvelope::kWindowMs, 0,
                                        static_cast<long>(envelope_.size()) - 1);
    return envelope_[static_cast<std::size_t>(index)];
}

Engine::Task<void> AudioService::LoadAsync(std::shared_ptr<Engine::AudioClip> clip,
                                           Engine::CancellationToken token) {
    if (clip == nullptr) {
        Unload();
        co_return;
    }
    // The clip alone is not enough: a newer load empties the song sample while loaded_clip_ still
    // names the previous clip.
    if (clip == loaded_clip_ && sample_->IsLoaded()) {
        co_return;
    }
    // A second request for the same clip joins the running load. Its token ends only this caller's
    // wait, since the job itself watches the destroy token.
    if (clip == pending_clip_ && load_completion_ != nullptr) {
        co_await load_completion_->GetTask().AttachCancellation(std::move(token));
        co_return;
    }
    pending_clip_ = clip;
    // Raising the generation makes the running job stale, and cancelling its completion releases
    // those who wait for it, as that job will no longer do so.
    ++generation_;
    CancelLoadCompletion();
    load_completion_ = std::make_unique<Engine::TaskCompletionSource<>>();
    // Taken before the job starts: a job that fails within this call completes
    // the source at once.
    Engine::Task<> loaded = load_completion_->GetTask();
    LoadJob(clip, generation_, GetCancellationTokenOnDestroy()).Forget();
    co_await std::move(loaded).AttachCancellation(std::move(token));
}

Engine::Task<> AudioService::LoadJob(std::shared_ptr<Engine::AudioClip> clip,
                                     std::int32_t generation,
                                     Engine::CancellationToken destroyed) {
    // The job loads into a sample of its own: only the newest load may replace
    // the song sample, and a superseded one releases what it uploaded when
    // `loading` goes out of scope.
    std::unique_ptr<Plugins::Tervox::Audio::Sample> loading = MakeSongSample();
    loading->SetVolume(sample_->Volume());
    try {
        sample_->Stop();
        sample_->Unload();
        const bool loaded = co_await loading->Load(clip, destroyed);
        // Anything may have changed during the await. If job 4 resumes when generation_ is 5, it
        // leaves the fields alone, since they belong to job 5.
        if (destroyed.IsCancellationRequested() || generation != generation_) {
            co_return;
        }
        // Thrown into the handler below, so that a load answering false and one that throws reach
        // the waiting callers the same way.
        if (!loaded || !loading->IsLoaded()) {
            throw Engine::IOException(kLoadFailedMessage);
        }
        sample_ = std::move(loading);
        loaded_clip_ = clip;
        pending_clip_ = nullptr;
        song_length_ms_ = static_cast<int>(std::nearbyint(static_cast<float>(sample_->Length()) * 1000.0f));
        // Needs the new sample and length in place, as Seek uses both. A chart offset of -1200
        // with an audio offset of 40 starts at -1160; a positive chart offset starts at 40.
        Seek(std::min(0, ChartOffset()) + audio_offset_ms_);
        // The source is taken out of the field before it completes, because a resumed caller may
        // start another load and fill the field again. EnvelopeJob starts first, so the previous
        // song's envelope is already cleared by then.
        auto completion = std::move(load_completion_);
        EnvelopeJob(clip, generation, destroyed).Forget();
        completion->TrySetResult();
    } catch (...) {
        if (destroyed.IsCancellationRequested() || generation != generation_) {
            co_return;
        }
        pending_clip_ = nullptr;
        if (auto completion = std::move(load_completion_)) {
            completion->TrySetException(std::current_exception());
        }
    }
}

Engine::Task<> AudioService::EnvelopeJob(std::shared_ptr<Engine::AudioClip> clip,
                                         std::int32_t generation,
                                         Engine::CancellationToken destroyed) {
    envelope_.clear();
    envelope_ready_ = false;
    const int channels = clip->Channels();
    const int frequency = clip->Frequency();
    const std::int64_t frames = clip->Samples();
    // A silent song has no envelope, and reading through its length would take a frame per block.
    if (channels <= 0 || frequency <= 0 || frames <= 0 || clip->IsSilent()) {
        envelope_ready_ = true;
        co_return;
    }
    LoudnessEnvelope envelope(channels, frequency, frames);
    const std::int64_t block_frames =
        std::max<std::int64_t>(1, std::int64_t{kEnvelopeBlockSeconds} * frequency);
    // At 44100 Hz in stereo a block is 88200 frames, or 176400 floats.
    std::vector<float> block(static_cast<std::size_t>(block_frames * channels));
    try {
        for (std::int64_t start = 0; start < frames; start += block_frames) {
            if (generation != generation_) {
                co_return;
            }
            const std::int64_t count = std::min(block_frames, frames - start);
            // The last block shrinks to what is left: 200000 frames are read as 88200, 88200 and
            // 23600.
            if (count < block_frames) {
                block.resize(static_cast<std::size_t>(count * channels));
            }
            if (!clip->GetData(block, start)) {
                envelope_ready_ = true;
                co_return;
            }
            envelope.AddBlock(block);
            // One block per frame, so a three-minute song takes about 90 frames. Destruction ends
            // the wait with the exception caught below.
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, destroyed);
        }
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    }
    // The song may have changed during the last wait, so the generation is tested once more before
    // the envelope is published as a whole.
    if (generation == generation_) {
        envelope_ = envelope.Finish();
        envelope_ready_ = true;
    }
}

void AudioService::TickClock() {
    const bool playing = sample_->IsPlaying();
    clock_.Tick(playing, playing ? sample_->PlayTime() * 1000.0 : 0.0, Engine::Time::RealtimeSinceStartup());
}

void AudioService::SeekChart(int chart_time_ms, bool resync) {
    // Chart time 0 stands for the start of the play, which lies earlier when the chart offset is
    // negative.
    if (chart_time_ms == 0) {
        chart_time_ms = std::min(0, ChartOffset());
    }
    Seek(chart_time_ms + audio_offset_ms_);
    if (resync) {
        if (IChartService* chart_service = ChartServiceOrNull()) {
            chart_service->Resync();
        }
    }
}

void AudioService::CancelLoadCompletion() {
    // Moving the source out first leaves the field empty before any waiting caller can run.
    if (auto completion = std::move(load_completion_)) {
        completion->TrySetCanceled();
    }
}

void AudioService::Unload() {
    // Load and envelope jobs still running see the new number and discard their results instead of
    // bringing the song back.
    ++generation_;
    CancelLoadCompletion();
    pending_clip_ = nullptr;
    loaded_clip_ = nullptr;
    sample_->Stop();
    sample_->Unload();
    song_length_ms_ = 0;
    clock_.Seek(0.0);
    envelope_.clear();
    envelope_ready_ = false;
}

void AudioService::OnDestroy() {
    Unload();
}

}  // namespace Lumivane::Gameplay::Audio

/*
 * Plays one native audio handle and tracks its position against the DSP clock. Load obtains a
 * clip, records its length and uploads it; the handle is 0 before that and again after Unload. The
 * play methods store the channel they get back, the start time and the playing flag. Pause uses
 * these to stop the voice and turn the clock into a kept position, and Stop and Seek build on it.
 */
#include "audio/tervox/Sample.h"

#include <cmath>

#include "audio/tervox/Tervox.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"

namespace Plugins::Tervox::Audio {

Sample::Sample() = default;

Sample::~Sample() {
    // Cancelling comes first, so a load still waiting finds its token cancelled when it wakes and
    // leaves without touching the members.
    lifetime_.Cancel();
    ReleaseQuietly();
}

double Sample::OffsetEnd() const {
    // A NaN length counts as 0: offset 3 with length 2 ends at 5, with NaN at 3.
    return offset_ + (std::isnan(length_) ? 0.0 : length_);
}

double Sample::PlayTime() const {
    return playing_ ? Tervox::OutputDSPTime() - start_dsp_time_ : time_when_stopped_;
}

bool Sample::IsFinished() const {
    // Comparing with NaN is false, so a sample whose length is NaN never counts as finished.
    return PlayTime() >= length_;
}

void Sample::SetVolume(float volume) {
    volume_ = volume;
    if (playing_) {
        Tervox::SetVolume(playback_mixer_, channel_, volume);
    }
}

void Sample::PlayImmediate() {
    // The stored channel goes in as the request and is replaced by the one actually given, which
    // SetVolume and Pause need to reach this voice.
    channel_ = Tervox::Play(audio_, volume_, playback_mixer_, channel_);
    start_dsp_time_ = Tervox::OutputDSPTime();
    playing_ = true;
}

void Sample::PlayDelayed(double delay_time, bool /*with_offset*/) {
    channel_ = Tervox::PlayDelayed(audio_, delay_time, volume_, playback_mixer_, channel_);
    playing_ = true;
    // The start lies in the future, so PlayTime is negative until the sound begins: a delay of 2
    // at DSP time 10 gives a start of 12 and a position of -2.
    start_dsp_time_ = Tervox::OutputDSPTime() + delay_time;
}

void Sample::PlayScheduled(double scheduled_dsp_time, bool with_offset) {
    // With the offset, the given time is that of the timeline's start: 100 with an offset of 3
    // starts at 103.
    const double start = scheduled_dsp_time + (with_offset ? offset_ : 0.0);
    start_dsp_time_ = start;
    channel_ = Tervox::PlayScheduled(audio_, start, volume_, playback_mixer_, channel_);
    playing_ = true;
}

void Sample::Pause() {
    if (!playing_) {
        return;
    }
    Tervox::Stop(playback_mixer_, channel_);
    // The voice is given up, so the next play asks for a free one.
    channel_ = Tervox::InvalidChannel;
    // For a start at 103 and a pause at 107.5, the kept position is 4.5.
    time_when_stopped_ = Tervox::OutputDSPTime() - start_dsp_time_;
    playing_ = false;
}

void Sample::Stop() {
    Pause();
    // This must follow Pause, which writes the current position here when a voice was playing.
    time_when_stopped_ = 0.0;
}

void Sample::Toggle() {
    if (playing_) {
        Pause();
    } else {
        Resume();
    }
}

void Sample::Resume() {
    // A second voice here would lose the first one's channel, and nothing could stop it any more.
    if (playing_) {
        return;
    }
    const double start = offset_ + (Tervox::OutputDSPTime() - time_when_stopped_);
    start_dsp_time_ = start;
    channel_ = Tervox::PlayScheduled(audio_, start, volume_, playback_mixer_, channel_);
    playing_ = true;
}

void Sample::Seek(double play_time) {
    // Read before Pause clears the flag; the new position is stored after Pause, which would
    // otherwise overwrite it.
    const bool was_playing = playing_;
    Pause();
    time_when_stopped_ = play_time;
    if (was_playing) {
        Resume();
    }
}

Engine::Task<std::shared_ptr<Engine::AudioClip>> Sample::ObtainClip(std::shared_ptr<Engine::AudioClip> clip) {
    switch (sample_load_way_) {
        case SampleLoadWay::None:
            co_return clip;
        case SampleLoadWay::LoadFromAddressable:
            co_return sample_load_method_->LoadFromAddressable(location_);
        case SampleLoadWay::LoadFromResources:
            co_return sample_load_method_->LoadFromResources(location_);
        case SampleLoadWay::LoadFromAddressableAsync:
            co_return co_await sample_load_method_->LoadFromAddressableAsync(location_);
        case SampleLoadWay::LoadFromResourcesAsync:
            co_return co_await sample_load_method_->LoadFromResourcesAsync(location_);
        case SampleLoadWay::LoadFromStream:
            throw Engine::NotImplementedException();
    }
    throw Engine::ArgumentOutOfRangeException("SampleLoadWay");
}

Engine::Task<bool> Sample::Load(std::shared_ptr<Engine::AudioClip> clip, Engine::CancellationToken token) {
    // A loaded sample answers at once and ignores the clip it is given.
    if (audio_ != 0) {
        co_return true;
    }
    if (sample_load_way_ != SampleLoadWay::None && sample_load_method_ == nullptr) {
        Engine::Log::Error("[Sample] SampleLoadMethod cannot be null when load in except external way.");
        co_return false;
    }
    // Copies that stay valid if this sample is destroyed while the load waits.
    auto linked = Engine::CancellationTokenSource::CreateLinkedTokenSource({token, lifetime_.Token()});
    const Engine::CancellationToken load_token = linked.Token();
    co_await Engine::SwitchToMainThread();
    load_token.ThrowIfCancellationRequested();

    std::shared_ptr<Engine::AudioClip> obtained = co_await ObtainClip(std::move(clip));
    load_token.ThrowIfCancellationRequested();
    if (obtained == nullptr || obtained->IsDestroyed()) {
        Engine::Log::Error("[Sample] AudioClip load failed.");
        co_return false;
    }
    // Recorded before the upload, so the length stays known even if the upload fails.
    length_ = obtained->Length();

    const std::intptr_t audio = co_await Tervox::CreateAudioFromClipAsync(obtained, load_token);
    // The token is tested before any member is read, using only locals of this coroutine.
    if (load_token.IsCancellationRequested()) {
        // The sample may be gone; the upload must not outlive the load that asked for it.
        if (audio != 0) {
            Tervox::ReleaseAudio(audio);
        }
        throw Engine::OperationCanceledException();
    }
    // Two loads can both pass the zero test at the top, since the handle is stored only after the
    // waits.
    if (audio_ != 0) {
        // Another load of this sample finished first; keep its audio and drop this copy.
        if (audio != 0) {
            Tervox::ReleaseAudio(audio);
        }
        co_return true;
    }
    audio_ = audio;
    owns_audio_ = true;
    if (audio_ == 0) {
        Engine::Log::Error("[Sample] Audio Sample cannot be loaded.");
        co_return false;
    }
    if (destroyed_clip_when_loaded_) {
        clip_ = nullptr;
        obtained->UnloadAudioData();
    } else {
        clip_ = std::move(obtained);
    }
    co_return true;
}

void Sample::Unload() {
    // A clone does not own the handle it shares and merely forgets it. Zeroing the handle makes a
    // second Unload, or the destructor after Dispose, release nothing.
    if (audio_ != 0 && owns_audio_) {
        Tervox::ReleaseAudio(audio_);
    }
    audio_ = 0;
}

Engine::Task<> Sample::Reload(std::shared_ptr<Engine::AudioClip> /*clip*/, Engine::CancellationToken token) {
    // With the old handle still set, Load would return at once.
    Unload();
    co_await Load(nullptr, token);
}

int Sample::CompareTo(const Sample* other) const {
    if (other == this) {
        return 0;
    }
    if (other == nullptr) {
        return 1;
    }
    // NaN sorts before every number and equals itself.
    const bool this_nan = std::isnan(offset_);
    const bool other_nan = std::isnan(other->offset_);
    // A plain comparison would make NaN equal to every number and upset sorting. Here NaN against
    // 2 gives -1, 2 against NaN gives 1, and two NaNs give 0.
    if (this_nan || other_nan) {
        return this_nan == other_nan ? 0 : (this_nan ? -1 : 1);
    }
    return offset_ < other->offset_ ? -1 : (offset_ > other->offset_ ? 1 : 0);
}

std::unique_ptr<Sample> Sample::MakeClone() const {
    auto clone = std::make_unique<Sample>();
    clone->clip_ = clip_;
    clone->audio_ = audio_;
    // The clone borrows the handle, which is valid only until the owner unloads.
    clone->owns_audio_ = false;
    clone->volume_ = volume_;
    clone->playback_mixer_ = playback_mixer_;
    clone->channel_ = channel_;
    clone->length_ = length_;
    return clone;
}

void Sample::Dispose() {
    Unload();
}

void Sample::ReleaseQuietly() noexcept {
    // The destructor calls this, and an exception leaving it would end the process.
    try {
        Unload();
    } catch (...) {
        // A library that cannot be reached holds nothing to release.
    }
}

}  // namespace Plugins::Tervox::Audio

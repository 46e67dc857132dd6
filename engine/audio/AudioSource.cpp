/*
 * Runs one mixer voice from a small state machine: Stopped, Playing or Paused, plus a held flag
 * for the listener pause. While a voice runs, the position comes from start_dsp_ and the clock;
 * otherwise offset_ carries it, negative once inside the clip. Play, PlayScheduled, UnPause,
 * SetTime and the listener's release all go through StartVoice. The end of a clip is found by
 * comparing the clock with end_dsp_, so Play, Pause, SetLoop and SetTime call Settle first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioListener.h"
#include "tervox/TervoxCore.h"

namespace Engine {
namespace {

constexpr std::uint16_t kMixer = TERVOX_MIXER_INSTANT;
constexpr double kNever = std::numeric_limits<double>::infinity();

double Now() {
    return Tervox_GetOutputDSPTime();
}

}  // namespace

AudioSource::AudioSource() {
    AudioListener::Sources().push_back(this);
}

AudioSource::~AudioSource() {
    std::vector<AudioSource*>& sources = AudioListener::Sources();
    sources.erase(std::find(sources.begin(), sources.end(), this));
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
    if (clip_ != nullptr)
        clip_->MixerBuffer();
}

void AudioSource::SetVolume(float volume) {
    // NaN needs its own case because std::clamp would pass it through.
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (VoiceMayPlay())
        Tervox_SetVolume(kMixer, channel_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_)
        return;
    Settle();
    loop_ = loop;
    if (state_ != State::Playing)
        return;
    if (held_) {
        offset_ = OffsetFromNow();
        return;
    }
    TervoxEngine_SetLooping(kMixer, channel_, loop ? 1 : 0);
    const double length = ClipLength();
    const double now = Now();
    // Moves the start to the repetition under way: with length 4, start 10 and now 19, the start
    // becomes 18 and the end 22.
    if (!loop && length > 0.0 && now > start_dsp_)
        start_dsp_ += std::floor((now - start_dsp_) / length) * length;
    end_dsp_ = loop ? kNever : start_dsp_ + length;
}

void AudioSource::Play() {
    Settle();
    const double position = state_ == State::Stopped ? -offset_ : 0.0;
    offset_ = 0.0;
    // Position 3 at clock 10 gives start 7, so the voice enters 3 seconds in.
    StartVoice(Now() - position, position <= 0.0);
}

void AudioSource::PlayScheduled(double dsp_time) {
    if (!std::isfinite(dsp_time))
        return;
    Settle();
    offset_ = 0.0;
    StartVoice(dsp_time, false);
}

void AudioSource::Stop() {
    // Must come before the state changes, since VoiceMayPlay only lets a Playing, unheld voice be
    // stopped.
    StopVoice();
    state_ = State::Stopped;
    held_ = false;
    offset_ = 0.0;
}

void AudioSource::Pause() {
    Settle();
    if (state_ != State::Playing)
        return;
    // A held source has no voice and its offset is already recorded. Clearing held_ turns the hold
    // into a pause that ReleaseFromListener leaves alone.
    if (!held_) {
        offset_ = OffsetFromNow();
        StopVoice();
    }
    held_ = false;
    state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ != State::Paused)
        return;
    // At clock 20, offset -2.5 gives start 17.5, and a remaining wait of 1.5 gives 21.5.
    StartVoice(Now() + offset_, false);
}

bool AudioSource::IsPlaying() const {
    return state_ == State::Playing && (held_ || Now() < end_dsp_);
}

double AudioSource::Time() const {
    double position = 0.0;
    if (state_ != State::Playing || held_) {
        position = -offset_;
    } else if (Now() < end_dsp_) {
        position = Now() - start_dsp_;
    }
    const double length = ClipLength();
    if (position <= 0.0 || length <= 0.0)
        return 0.0;
    return loop_ ? std::fmod(position, length) : std::min(position, length);
}

void AudioSource::SetTime(double seconds) {
    const double length = ClipLength();
    const double position = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    Settle();
    if (state_ == State::Playing && !held_)
        StartVoice(Now() - position, false);
    else
        offset_ = -position;
}

void AudioSource::StartVoice(double start_dsp, bool at_once) {
    StopVoice();
    held_ = false;
    const std::intptr_t buffer = clip_ != nullptr ? clip_->MixerBuffer() : 0;
    if (buffer == 0) {
        state_ = State::Stopped;
        offset_ = 0.0;
        return;
    }
    state_ = State::Playing;
    start_dsp_ = start_dsp;
    end_dsp_ = loop_ ? kNever : start_dsp + ClipLength();
    // Under a listener pause no voice is started; the offset, taken from the start_dsp_ just set,
    // waits for the release.
    if (AudioListener::Pause()) {
        held_ = true;
        offset_ = OffsetFromNow();
        return;
    }
    channel_ = at_once ? Tervox_Play(buffer, volume_, kMixer, TERVOX_CHANNEL_AUTO)
                       : Tervox_PlayScheduled(buffer, start_dsp, volume_, kMixer, TERVOX_CHANNEL_AUTO);
    if (loop_ && channel_ != kNoChannel)
        TervoxEngine_SetLooping(kMixer, channel_, 1);
}

bool AudioSource::VoiceMayPlay() const {
    return channel_ != kNoChannel && state_ == State::Playing && !held_ && Now() < end_dsp_;
}

void AudioSource::StopVoice() {
    // A voice that ended by itself may have given its channel to another sound since.
    if (VoiceMayPlay())
        Tervox_Stop(kMixer, channel_);
    channel_ = kNoChannel;
}

void AudioSource::Settle() {
    if (state_ == State::Playing && !IsPlaying()) {
        channel_ = kNoChannel;
        state_ = State::Stopped;
        offset_ = 0.0;
    }
}

double AudioSource::ClipLength() const {
    return clip_ != nullptr ? clip_->Length() : 0.0;
}

double AudioSource::OffsetFromNow() const {
    const double offset = start_dsp_ - Now();
    const double length = ClipLength();
    // Whole repetitions are dropped: start 10, now 19 and length 4 give -1 instead of -9. A
    // positive wait is unchanged.
    return loop_ && offset < 0.0 && length > 0.0 ? -std::fmod(-offset, length) : offset;
}

void AudioSource::HoldForListener() {
    Settle();
    if (state_ != State::Playing || held_)
        return;
    offset_ = OffsetFromNow();
    // Stopped before held_ is set, or VoiceMayPlay would refuse and the voice would play on.
    StopVoice();
    held_ = true;
}

void AudioSource::ReleaseFromListener() {
    if (state_ == State::Playing && held_)
        StartVoice(Now() + offset_, false);
}

}  // namespace Engine

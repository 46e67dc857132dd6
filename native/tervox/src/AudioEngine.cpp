/*
 * Connects the control thread, which plays, stops and adjusts voices, with the audio thread, which
 * mixes them. Control calls check their arguments and push a Command; Render applies the waiting
 * commands before it mixes. Ended voices travel back through ended_ and ended_buffers_, which the
 * control thread reads in ChooseSlot and CollectEnded. The control thread keeps its own record of
 * slots and volumes, so its getters never ask the audio thread, and a record changes only after
 * its command was queued.
 */
#include "AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "NativeLog.h"
#include "Resampler.h"

namespace tervox {
namespace {

constexpr std::int32_t kMaxRate = 768000;
// Buffers beyond this many frames at the output rate are refused (about 12 minutes at 48 kHz per GiB).
constexpr std::int64_t kMaxFrames = std::numeric_limits<std::int32_t>::max() / 2;

bool ValidMixer(std::uint16_t mixer) {
    return mixer < AudioEngine::kMixers;
}

bool ValidSlot(std::uint16_t channel) {
    return channel < MixerBus::kVoices;
}

}  // namespace

// The backend may grant another rate than the one asked for, so the buses are configured with the
// granted rate, and before Start lets rendering begin. Answers null when the output cannot be
// opened.
std::unique_ptr<AudioEngine> AudioEngine::Open(std::unique_ptr<OutputBackend> backend, int sample_rate) {
    auto engine = std::make_unique<AudioEngine>(std::move(backend));
    if (!engine->backend_->Open(sample_rate, *engine)) {
        return nullptr;
    }
    engine->sample_rate_ = engine->backend_->SampleRate();
    for (int mixer = 0; mixer < kMixers; ++mixer) {
        engine->buses_[mixer].Configure(mixer, engine->sample_rate_);
    }
    engine->backend_->Start();
    return engine;
}

// The cast reads the member because the parameter has been moved from by then. offline_ is null
// for any other kind of backend and owns nothing.
AudioEngine::AudioEngine(std::unique_ptr<OutputBackend> backend)
    : backend_(std::move(backend)), offline_(dynamic_cast<OfflineBackend*>(backend_.get())) {}

AudioEngine::~AudioEngine() {
    // The device thread must be gone before the voices and buffers it reads.
    backend_->Close();
}

std::unique_ptr<AudioBuffer> AudioEngine::MakeBuffer(const float* samples,
                                                     std::int32_t frames,
                                                     std::int32_t rate) const {
    if (samples == nullptr || frames <= 0 || rate <= 0 || rate > kMaxRate) {
        return nullptr;
    }
    // The converted length is worked out before any conversion, so an oversized buffer is refused
    // without allocating its samples.
    const std::int64_t converted = Resampler::ConvertedFrames(frames, rate, sample_rate_);
    if (converted > kMaxFrames) {
        return nullptr;
    }
    auto buffer = std::make_unique<AudioBuffer>();
    buffer->samples = Resampler::Convert(samples, frames, rate, sample_rate_);
    buffer->frames = converted;
    return buffer;
}

std::intptr_t AudioEngine::CreateBuffer(const float* samples, std::int32_t frames, std::int32_t rate) {
    std::unique_ptr<AudioBuffer> buffer = MakeBuffer(samples, frames, rate);
    return buffer == nullptr ? 0 : registry_.Add(std::move(buffer));
}

bool AudioEngine::ReplaceBuffer(std::intptr_t handle,
                                const float* samples,
                                std::int32_t frames,
                                std::int32_t rate) {
    // The new frames are complete before the registry is asked, so bad data leaves the existing
    // buffer as it was.
    std::unique_ptr<AudioBuffer> buffer = MakeBuffer(samples, frames, rate);
    return buffer != nullptr && registry_.Replace(handle, std::move(buffer));
}

std::intptr_t AudioEngine::CreateEmptyBuffer() {
    return registry_.Add(std::make_unique<AudioBuffer>());
}

void AudioEngine::ReleaseBuffer(std::intptr_t handle) {
    // Gives back the references of voices that have ended first, so the registry decides on
    // current counts.
    CollectEnded();
    registry_.Release(handle);
}

void AudioEngine::ReleaseAllBuffers() {
    CollectEnded();
    registry_.ReleaseAll();
}

// Picks the first free slot, or else the one with the lowest serial, which was started longest
// ago: with every slot busy and serials 7, 5 and 9 leading the rest, the second is taken over.
int AudioEngine::ChooseSlot(int mixer) const {
    int oldest = 0;
    for (int slot = 0; slot < MixerBus::kVoices; ++slot) {
        const SlotState& state = slots_[mixer][slot];
        // A slot is free when its latest generation was stopped from this side or reported ended
        // by the audio thread. With started at 5, an ended_ of 4 is the report of an earlier voice
        // and the slot still counts as busy.
        if (state.stopped == state.started ||
            ended_[mixer][slot].load(std::memory_order_acquire) == state.started) {
            return slot;
        }
        if (state.serial < slots_[mixer][oldest].serial) {
            oldest = slot;
        }
    }
    return oldest;
}

std::uint16_t AudioEngine::Play(std::intptr_t handle,
                                std::int64_t start_frame,
                                float volume,
                                std::uint16_t mixer,
                                std::uint16_t channel) {
    CollectEnded();
    if (!ValidMixer(mixer) || (channel != kNoChannel && !ValidSlot(channel)) || !std::isfinite(volume)) {
        return kNoChannel;
    }
    // Takes a reference that keeps the frames alive for the audio thread. It comes after the
    // argument checks, so their early return has nothing to give back, and a failed Send must
    // return it.
    const AudioBuffer* buffer = registry_.Acquire(handle);
    if (buffer == nullptr) {
        return kNoChannel;
    }
    const int slot = channel == kNoChannel ? ChooseSlot(mixer) : channel;
    SlotState& state = slots_[mixer][slot];
    Command command;
    command.kind = Command::Kind::Play;
    command.mixer = mixer;
    command.slot = static_cast<std::uint16_t>(slot);
    // A new number for each play on the slot tells its end report and looping commands apart from
    // those of earlier voices.
    command.generation = state.started + 1;
    command.buffer = buffer;
    command.start_frame = start_frame;
    command.volume = volume;
    if (!Send(command)) {
        registry_.Return(buffer);
        return kNoChannel;
    }
    // Recorded only now, so a dropped command leaves the slot describing the voice it had before.
    state.started = command.generation;
    state.serial = ++next_serial_;
    state.volume = volume;
    return static_cast<std::uint16_t>(slot);
}

std::uint16_t AudioEngine::Stop(std::uint16_t mixer, std::uint16_t channel) {
    CollectEnded();
    if (!ValidMixer(mixer) || !ValidSlot(channel)) {
        return kNoChannel;
    }
    Command command;
    command.kind = Command::Kind::Stop;
    command.mixer = mixer;
    command.slot = channel;
    if (!Send(command)) {
        return kNoChannel;
    }
    SlotState& state = slots_[mixer][channel];
    // Frees the slot for ChooseSlot at once, without waiting for the audio thread. A later play on
    // it is queued behind this stop, so the two are applied in order.
    state.stopped = state.started;
    return channel;
}

void AudioEngine::SetVoiceVolume(std::uint16_t mixer, std::uint16_t channel, float volume) {
    if (!ValidMixer(mixer) || !ValidSlot(channel) || !std::isfinite(volume)) {
        return;
    }
    Command command;
    command.kind = Command::Kind::SetVolume;
    command.mixer = mixer;
    command.slot = channel;
    command.volume = volume;
    // The record follows the queue: after a dropped command VoiceVolume still answers the last
    // volume that was really sent.
    if (Send(command)) {
        slots_[mixer][channel].volume = volume;
    }
}

bool AudioEngine::SetVoiceLooping(std::uint16_t mixer, std::uint16_t channel, bool loop) {
    if (!ValidMixer(mixer) || !ValidSlot(channel)) {
        return false;
    }
    Command command;
    command.kind = Command::Kind::SetLooping;
    command.mixer = mixer;
    command.slot = channel;
    // Names the voice last started here, so the bus can tell it from another voice in the same
    // slot. The answer true means that the command was queued.
    command.generation = slots_[mixer][channel].started;
    command.loop = loop;
    return Send(command);
}

float AudioEngine::VoiceVolume(std::uint16_t mixer, std::uint16_t channel) const {
    return ValidMixer(mixer) && ValidSlot(channel) ? slots_[mixer][channel].volume : 0.0f;
}

void AudioEngine::SetMixerVolume(std::uint16_t mixer, float volume) {
    if (!ValidMixer(mixer) || !std::isfinite(volume)) {
        return;
    }
    Command command;
    command.kind = Command::Kind::SetMixerVolume;
    command.mixer = mixer;
    command.volume = volume;
    if (Send(command)) {
        mixer_volumes_[mixer] = volume;
    }
}

float AudioEngine::MixerVolume(std::uint16_t mixer) const {
    return ValidMixer(mixer) ? mixer_volumes_[mixer] : 0.0f;
}

void AudioEngine::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) {
        return;
    }
    Command command;
    command.kind = Command::Kind::SetMasterVolume;
    command.volume = volume;
    if (Send(command)) {
        master_volume_ = volume;
    }
}

bool AudioEngine::SetFilter(std::uint16_t mixer, FilterKind kind, FilterSettings settings) {
    // Non-finite values are refused, not clamped: std::clamp would hand a NaN through unchanged
    // and it would reach the filter.
    const bool finite = std::isfinite(settings.frequency_hz) && std::isfinite(settings.shape) &&
                        std::isfinite(settings.gain_db) && std::isfinite(settings.mix);
    if (!ValidMixer(mixer) || !finite || settings.frequency_hz <= 0.0f || settings.shape <= 0.0f) {
        return false;
    }
    // Keep the design inside what a biquad at this rate can represent.
    settings.frequency_hz =
        std::clamp(settings.frequency_hz, 10.0f, 0.45f * static_cast<float>(sample_rate_));
    // Positive but extreme values are pulled into range and not refused. At 48000 Hz the highest
    // frequency is 0.45 * 48000 = 21600, so a request for 30000 Hz becomes 21600, and a mix of 1.5
    // becomes 1.
    settings.shape = std::clamp(settings.shape, 0.05f, 20.0f);
    settings.gain_db = std::clamp(settings.gain_db, -48.0f, 48.0f);
    settings.mix = std::clamp(settings.mix, 0.0f, 1.0f);
    Command command;
    command.kind = Command::Kind::SetFilter;
    command.mixer = mixer;
    command.filter = kind;
    command.settings = settings;
    return Send(command);
}

bool AudioEngine::ResetFilters(std::uint16_t mixer) {
    if (!ValidMixer(mixer)) {
        return false;
    }
    Command command;
    command.kind = Command::Kind::ResetFilters;
    command.mixer = mixer;
    return Send(command);
}

// A full queue loses the command and answers false. Callers must then leave their records alone
// and give back any buffer reference they took.
bool AudioEngine::Send(const Command& command) {
    if (commands_.Push(command)) {
        return true;
    }
    NativeLog::Error("The command queue is full; a command was dropped.");
    return false;
}

// Reference counts change on the control thread only, so the audio thread just queues the pointers
// of ended voices and never frees memory. They are counted back at the next play, stop or release.
void AudioEngine::CollectEnded() {
    const AudioBuffer* buffer = nullptr;
    while (ended_buffers_.Pop(buffer)) {
        registry_.Return(buffer);
    }
}

// Reports one end twice over: the generation frees the slot for ChooseSlot, and the buffer pointer
// returns the voice's reference through CollectEnded. Runs on the mixing thread, so it must not
// lock or allocate.
void AudioEngine::VoiceEnded(int mixer,
                             int slot,
                             std::uint32_t generation,
                             const AudioBuffer* buffer) noexcept {
    ended_[mixer][slot].store(generation, std::memory_order_release);
    // Cannot fail: the queue holds more than every voice plus every queued play.
    ended_buffers_.Push(buffer);
}

void AudioEngine::Apply(const Command& command) noexcept {
    MixerBus& bus = buses_[command.mixer];
    switch (command.kind) {
        case Command::Kind::Play: {
            // An immediate start gets its frame here and not when it was sent, so it falls on the
            // first frame about to be mixed. A relaxed load is enough, as Render advances the
            // counter on this same thread.
            const std::int64_t start = command.start_frame == kStartNow
                                           ? frames_mixed_.load(std::memory_order_relaxed)
                                           : command.start_frame;
            bus.Start(command.slot, command.generation, command.buffer, start, command.volume, *this);
            break;
        }
        case Command::Kind::Stop:
            bus.Stop(command.slot, *this);
            break;
        case Command::Kind::SetVolume:
            bus.SetVoiceVolume(command.slot, command.volume);
            break;
        case Command::Kind::SetLooping:
            bus.SetLooping(command.slot, command.generation, command.loop,
                           frames_mixed_.load(std::memory_order_relaxed));
            break;
        case Command::Kind::SetMixerVolume:
            bus.SetVolume(command.volume);
            break;
        case Command::Kind::SetMasterVolume:
            master_gain_ = command.volume;
            break;
        case Command::Kind::SetFilter:
            bus.SetFilter(command.filter, command.settings);
            break;
        case Command::Kind::ResetFilters:
            bus.ResetFilters();
            break;
    }
}

// Fills the output with interleaved stereo. Commands are applied even while paused, so the queue
// keeps draining; the frame counter stands still then, and an immediate play sent during a pause
// begins with the first block after it.
void AudioEngine::Render(float* out, int frames) noexcept {
    Command command;
    while (commands_.Pop(command)) {
        Apply(command);
    }
    // Cleared before the pause check, so a paused engine puts out silence and not old memory.
    std::fill(out, out + frames * 2, 0.0f);
    if (paused_.load(std::memory_order_acquire)) {
        return;
    }
    std::int64_t frame = frames_mixed_.load(std::memory_order_relaxed);
    for (int done = 0; done < frames;) {
        // Splits a long request into passes of at most kMaxBlockFrames. If that were 512, a
        // request for 1200 frames would be mixed as 512, 512 and 176.
        const int count = std::min(kMaxBlockFrames, frames - done);
        // Two floats per frame, so the pass that starts at frame 512 writes from index 1024.
        float* block = out + done * 2;
        for (MixerBus& bus : buses_) {
            bus.Render(frame, count, block, scratch_, master_gain_, *this);
        }
        // Several loud voices can add up beyond full scale; a sample of 1.3 is cut to 1.0.
        for (int i = 0; i < count * 2; ++i) {
            block[i] = std::clamp(block[i], -1.0f, 1.0f);
        }
        frame += count;
        done += count;
        // Published after each pass, so the clock counts only frames already mixed and the next
        // pass continues from there.
        frames_mixed_.store(frame, std::memory_order_release);
    }
}

}  // namespace tervox

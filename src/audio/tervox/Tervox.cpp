/*
 * Forwards calls to entry points looked up by name in the native audio library, translating
 * mixers, channels and flags to plain integers and back. Around these thin wrappers sit two pieces
 * with state of their own. The lifecycle part creates or adopts one engine, subscribes to focus
 * changes and pauses the output while focus is lost, so LoadForEngine and UnloadForEngine must be
 * paired through one shared flag. The upload part waits for a clip's data, reads it on the main
 * thread, widens mono to stereo and creates the native buffer on a worker, then returns to the
 * main thread with the handle.
 */
#include "audio/tervox/Tervox.h"

#include <limits>
#include <vector>

#include "audio/tervox/NativeLibrary.h"
#include "engine/audio/AudioSettings.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/tasks/SwitchToMainThreadAwaiter.h"
#include "engine/tasks/SwitchToThreadPoolAwaiter.h"
#include "engine/tasks/YieldAwaiter.h"

namespace Plugins::Tervox::Audio {
namespace {

// One stored address per entry point, in the library's C types.
NativeEntry<std::uint8_t(std::int32_t)> create_entry{"Tervox_Create"};
NativeEntry<void()> destroy_entry{"Tervox_Destroy"};
// Flags cross the boundary as std::uint8_t, not bool, so the wrappers send 1 or 0 and test each
// answer against 0.
NativeEntry<std::uint8_t()> is_valid_entry{"Tervox_IsValid"};
NativeEntry<std::uint8_t(std::uint8_t)> pause_entry{"Tervox_Pause"};
NativeEntry<std::uint8_t()> is_paused_entry{"Tervox_IsPaused"};
// Both integers have the same type: frame count first, sample rate second. Swapping them would
// still compile.
NativeEntry<std::intptr_t(const float*, std::int32_t, std::int32_t)> create_audio_with_data_entry{
    "Tervox_CreateAudioWithData"};
NativeEntry<void(std::intptr_t)> release_audio_entry{"Tervox_ReleaseAudio"};
// Mixer and channel are both std::uint16_t, mixer first. The compiler cannot catch a swap, here or
// in the wrappers that pass Raw(mixer) before channel.index.
NativeEntry<std::uint16_t(std::intptr_t, float, std::uint16_t, std::uint16_t)> play_entry{"Tervox_Play"};
NativeEntry<std::uint16_t(std::intptr_t, double, float, std::uint16_t, std::uint16_t)> play_scheduled_entry{
    "Tervox_PlayScheduled"};
NativeEntry<std::uint16_t(std::intptr_t, double, float, std::uint16_t, std::uint16_t)> play_delayed_entry{
    "Tervox_PlayDelayed"};
NativeEntry<std::uint16_t(std::uint16_t, std::uint16_t)> stop_entry{"Tervox_Stop"};
NativeEntry<void(std::uint16_t, std::uint16_t, float)> set_volume_entry{"Tervox_SetVolume"};
NativeEntry<double()> output_dsp_time_entry{"Tervox_GetOutputDSPTime"};
NativeEntry<double()> output_buffer_size_entry{"Tervox_GetOutputBufferSize"};
NativeEntry<double()> output_latency_entry{"Tervox_GetOutputLatencyMeasured"};
NativeEntry<std::uint8_t()> is_low_latency_entry{"Tervox_IsLowLatency"};
NativeEntry<std::uint8_t(std::uint16_t, float, float, float, float)> set_param_eq_entry{"Tervox_SetParamEQ"};
NativeEntry<std::uint8_t(std::uint16_t, float, float, float)> set_highpass_entry{"Tervox_SetHighpass"};
NativeEntry<std::uint8_t(std::uint16_t, float, float, float)> set_lowpass_entry{"Tervox_SetLowpass"};
NativeEntry<std::uint8_t(std::uint16_t)> reset_filters_entry{"Tervox_ResetFilters"};
NativeEntry<std::intptr_t()> create_audio_entry{"Tervox_CreateAudio"};
NativeEntry<void()> release_all_audio_entry{"Tervox_ReleaseAllAudio"};
NativeEntry<std::uint8_t(std::intptr_t, const float*, std::int32_t, std::int32_t)> load_audio_entry{
    "Tervox_LoadAudio"};
NativeEntry<std::int32_t(std::intptr_t)> test_audio_entry{"Tervox_TestAudio"};
NativeEntry<float(std::uint16_t, std::uint16_t)> get_volume_entry{"Tervox_GetVolume"};
NativeEntry<void(std::uint16_t, float)> set_mixer_volume_entry{"Tervox_SetMixerVolume"};
NativeEntry<float(std::uint16_t)> get_mixer_volume_entry{"Tervox_GetMixerVolume"};
NativeEntry<void(float)> set_master_volume_entry{"Tervox_SetMasterVolume"};
NativeEntry<float()> get_master_volume_entry{"Tervox_GetMasterVolume"};
NativeEntry<double()> output_buffer_padding_entry{"Tervox_GetOutputBufferPadding"};
NativeEntry<std::uint8_t(LogFunc)> set_debug_log_function_entry{"Tervox_SetDebugLogFunction"};

std::uint16_t Raw(Mixer mixer) {
    return static_cast<std::uint16_t>(mixer);
}

// The native side reads 2 x count floats; a shorter span would make it read past the caller's data.
bool HoldsFrames(std::span<const float> samples, int sample_count) {
    // The sign test must come first, since a negative count would turn into a huge unsigned
    // number. The cast comes before the doubling so that large counts do not overflow int. For
    // example, 48000 frames need at least 96000 floats, and 0 frames accept an empty span.
    return sample_count >= 0 && samples.size() >= static_cast<std::size_t>(sample_count) * 2;
}

}  // namespace

bool Tervox::CreateNative(int sample_rate) {
    return create_entry(sample_rate) != 0;
}

bool Tervox::Create(int sample_rate) {
    // An engine that already exists keeps its own rate; sample_rate counts only when a new one is
    // made.
    return IsValid() || CreateNative(sample_rate);
}

void Tervox::Destroy() {
    destroy_entry();
}

bool Tervox::IsValid() {
    return is_valid_entry() != 0;
}

void Tervox::SetPaused(bool paused) {
    pause_entry(paused ? 1 : 0);
}

bool Tervox::Paused() {
    return is_paused_entry() != 0;
}

// The flag is set only on success, so a failed call can simply be repeated, and the early return
// keeps a second call from adding a second focus handler.
bool Tervox::LoadForEngine() {
    if (is_loaded_for_engine_) {
        return true;
    }
    const int rate = Engine::AudioSettings::OutputSampleRate();
    // An engine made earlier through Create is adopted as it is, and then rate goes unused.
    // UnloadForEngine later destroys such an engine too.
    if (IsValid() || CreateNative(rate)) {
        focus_subscription_ = Engine::Application::FocusChanged().Add(&Tervox::OnFocusChanged);
        Engine::Log::Info("Tervox created.");
        is_loaded_for_engine_ = true;
        return true;
    }
    Engine::Log::Error(
        IsDebugLogEnabled
            ? "Cannot create Tervox."
            : "Cannot create Tervox. See AudioOutput.log for details, or enable native debug logging.");
    return false;
}

void Tervox::UnloadForEngine() {
    if (!is_loaded_for_engine_) {
        return;
    }
    // Unsubscribing comes before Destroy, so no focus change can reach ApplyPause for an engine
    // that is already gone. An id of 0 stands for no subscription.
    Engine::Application::FocusChanged().Remove(focus_subscription_);
    focus_subscription_ = 0;
    Destroy();
    Engine::Log::Info("Tervox destroyed.");
    is_loaded_for_engine_ = false;
}

// If nothing was loaded, the unload does nothing and this is a plain load. Otherwise the new
// engine is created at the output rate read at that moment.
bool Tervox::ReloadForEngine() {
    UnloadForEngine();
    return LoadForEngine();
}

void Tervox::OnFocusChanged(bool focused) {
    // The flag must be stored first, because ApplyPause reads it rather than taking an argument.
    is_focus_lost_ = !focused;
    ApplyPause();
}

void Tervox::ApplyPause() {
    // Either reason alone is enough to pause, so regaining focus resumes the output only if the
    // other flag is clear as well.
    SetPaused(is_focus_lost_ || is_editor_paused_);
}

std::intptr_t Tervox::CreateAudioWithData(std::span<const float> samples, int sample_count, int sample_rate) {
    // The length is checked before the library sees the pointer, because the native call receives
    // only a count and cannot tell how long the span is.
    if (!HoldsFrames(samples, sample_count)) {
        return NullAudio;
    }
    return create_audio_with_data_entry(samples.data(), sample_count, sample_rate);
}

void Tervox::ReleaseAudio(std::intptr_t audio) {
    release_audio_entry(audio);
}

std::intptr_t Tervox::CreateAudio() {
    return create_audio_entry();
}

void Tervox::ReleaseAllAudio() {
    release_all_audio_entry();
}

bool Tervox::LoadAudio(std::intptr_t audio,
                       std::span<const float> samples,
                       int sample_count,
                       int sample_rate) {
    if (!HoldsFrames(samples, sample_count)) {
        return false;
    }
    return load_audio_entry(audio, samples.data(), sample_count, sample_rate) != 0;
}

std::int32_t Tervox::TestAudio(std::intptr_t audio) {
    return test_audio_entry(audio);
}

Engine::Task<bool> Tervox::LoadAudioClip(std::shared_ptr<Engine::AudioClip> clip,
                                         Engine::CancellationToken token) {
    if (clip == nullptr) {
        co_return false;
    }
    // A clip that is already loaded answers at once, without looking at the token; the token
    // matters only in the waiting loop.
    if (clip->LoadState() == Engine::AudioClipLoadState::Loaded) {
        co_return true;
    }
    clip->LoadAudioData();
    while (clip->LoadState() == Engine::AudioClipLoadState::Loading) {
        co_await Engine::Yield(Engine::PlayerLoopTiming::Update, token);
    }
    // The loop ends on any state other than Loading, so a failed load also gets here and gives
    // false.
    co_return clip->LoadState() == Engine::AudioClipLoadState::Loaded;
}

Engine::Task<std::intptr_t> Tervox::CreateAudioFromClipAsync(std::shared_ptr<Engine::AudioClip> clip,
                                                             Engine::CancellationToken token) {
    // The caller may be on any thread, while the clip's state and frames are read on the main
    // thread.
    co_await Engine::SwitchToMainThread();
    // The token is passed only to this wait. Once the data is loaded, cancelling no longer stops
    // the upload, and the caller still receives a handle that it has to release.
    if (!co_await LoadAudioClip(clip, token)) {
        co_return NullAudio;
    }
    std::intptr_t audio = NullAudio;
    std::exception_ptr failure;
    try {
        // The clip may have been destroyed during the frames spent waiting, so it is checked again
        // before its properties are read.
        if (clip == nullptr || clip->IsDestroyed()) {
            co_return NullAudio;
        }
        const int channels = clip->Channels();
        const int frequency = clip->Frequency();
        // Silence sounds the same however long its buffer is, and a sample's time follows the DSP
        // clock and the clip's length, never the buffer: a second of it serves any length.
        const std::int64_t frames =
            clip->IsSilent() ? std::clamp<std::int64_t>(clip->Samples(), 1, frequency) : clip->Samples();
        // The library takes the frame count as a 32-bit integer, so this limit keeps the later
        // cast to int exact. A silent clip of 180 seconds at 44100 Hz arrives here as 44100 frames
        // instead of 7938000.
        if ((channels != 1 && channels != 2) || frames > std::numeric_limits<std::int32_t>::max()) {
            co_return NullAudio;
        }
        std::vector<float> data(static_cast<std::size_t>(frames) * channels);
        // This read must stay ahead of the switch to the thread pool. From there on the worker
        // touches only the local buffer, never the clip.
        if (!clip->GetData(data, 0)) {
            co_return NullAudio;
        }
        co_await Engine::SwitchToThreadPool();
        if (channels == 1) {
            // Each mono value is written to both sides, so {a, b} becomes {a, a, b, b}. The frame
            // count stays the same while the float count doubles, which is what HoldsFrames
            // expects.
            std::vector<float> stereo(data.size() * 2);
            for (std::size_t i = 0; i < data.size(); ++i) {
                stereo[i * 2] = data[i];
                stereo[i * 2 + 1] = data[i];
            }
            data = std::move(stereo);
        }
        audio = CreateAudioWithData(data, static_cast<int>(frames), frequency);
    } catch (...) {
        // C++ does not allow co_await inside a catch handler, so the exception is stored here and
        // rethrown after the switch back to the main thread.
        failure = std::current_exception();
    }
    co_await Engine::SwitchToMainThread();
    if (failure != nullptr) {
        std::rethrow_exception(failure);
    }
    co_return audio;
}

Channel Tervox::Play(std::intptr_t audio, float volume, Mixer mixer, Channel channel) {
    // The library answers a bare channel number, which converts to Channel on return; the other
    // voice calls work the same way.
    return play_entry(audio, volume, Raw(mixer), channel.index);
}

Channel Tervox::PlayScheduled(std::intptr_t audio,
                              double scheduled_dsp_time,
                              float volume,
                              Mixer mixer,
                              Channel channel) {
    return play_scheduled_entry(audio, scheduled_dsp_time, volume, Raw(mixer), channel.index);
}

Channel Tervox::PlayDelayed(std::intptr_t audio, double delay, float volume, Mixer mixer, Channel channel) {
    return play_delayed_entry(audio, delay, volume, Raw(mixer), channel.index);
}

Channel Tervox::Stop(Mixer mixer, Channel channel) {
    return stop_entry(Raw(mixer), channel.index);
}

void Tervox::SetVolume(Mixer mixer, Channel channel, float volume) {
    set_volume_entry(Raw(mixer), channel.index, volume);
}

float Tervox::GetVolume(Mixer mixer, Channel channel) {
    return get_volume_entry(Raw(mixer), channel.index);
}

void Tervox::SetMixerVolume(Mixer mixer, float volume) {
    set_mixer_volume_entry(Raw(mixer), volume);
}

float Tervox::GetMixerVolume(Mixer mixer) {
    return get_mixer_volume_entry(Raw(mixer));
}

void Tervox::SetMasterVolume(float volume) {
    set_master_volume_entry(volume);
}

float Tervox::GetMasterVolume() {
    return get_master_volume_entry();
}

double Tervox::OutputDSPTime() {
    return output_dsp_time_entry();
}

double Tervox::OutputBufferSize() {
    return output_buffer_size_entry();
}

double Tervox::OutputLatency() {
    return output_latency_entry();
}

double Tervox::OutputBufferPadding() {
    return output_buffer_padding_entry();
}

bool Tervox::IsLowLatency() {
    return is_low_latency_entry() != 0;
}

bool Tervox::SetParamEQ(Mixer mixer, float center_hz, float bandwidth_octaves, float gain_db, float mix) {
    // Filters are addressed by mixer alone, with no channel, so a setting is not tied to a single
    // voice.
    return set_param_eq_entry(Raw(mixer), center_hz, bandwidth_octaves, gain_db, mix) != 0;
}

bool Tervox::SetHighpass(Mixer mixer, float cutoff_hz, float q, float mix) {
    return set_highpass_entry(Raw(mixer), cutoff_hz, q, mix) != 0;
}

bool Tervox::SetLowpass(Mixer mixer, float cutoff_hz, float q, float mix) {
    return set_lowpass_entry(Raw(mixer), cutoff_hz, q, mix) != 0;
}

bool Tervox::ResetFilters(Mixer mixer) {
    return reset_filters_entry(Raw(mixer)) != 0;
}

bool Tervox::SetDebugLogFunction(LogFunc func) {
    // The sink is a plain function pointer without a context argument, so it has to find any state
    // it needs by itself.
    return set_debug_log_function_entry(func) != 0;
}

// The native engine stays as it is, so if it is still valid the next LoadForEngine adopts it and
// subscribes afresh. The old handler is removed first, or focus changes would then be handled
// twice.
void Tervox::ResetStateForTesting() {
    if (focus_subscription_ != 0) {
        Engine::Application::FocusChanged().Remove(focus_subscription_);
    }
    focus_subscription_ = 0;
    is_loaded_for_engine_ = false;
    is_focus_lost_ = false;
}

}  // namespace Plugins::Tervox::Audio

// The exported C functions: each finds the one engine, forwards, and turns any C++ failure into the
// function's "nothing happened" result, so no exception crosses into the caller.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>

#include "AudioEngine.h"
#include "NativeLog.h"
#include "SdlBackend.h"
#include "tervox/TervoxCore.h"

namespace {

using tervox::AudioEngine;
using tervox::FilterKind;
using tervox::FilterSettings;

// The control thread creates and destroys the engine under this lock; the buffer calls that may come
// from other threads hold it while they use the engine, so it cannot go away under them.
std::mutex lifetime;
// Null before Tervox_Create succeeds and after Tervox_Destroy. The functions below test for that
// and answer with a neutral value or do nothing.
std::unique_ptr<AudioEngine> engine;
// Read only when an engine is created, so a change leaves a running engine on its backend.
std::atomic<bool> use_offline{false};
// Doubles as the failure result of the play and stop functions.
constexpr uint16_t kNoChannel = TERVOX_CHANNEL_AUTO;

// Runs body and returns its result, or failure if it throws. A std::exception is logged first.
// Building the log text can itself throw, hence the inner try: an exception leaving this noexcept
// function would end the process.
template <typename Result, typename Body>
Result Guarded(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (const std::exception& error) {
        try {
            tervox::NativeLog::Error(error.what());
        } catch (...) {
        }
    } catch (...) {
    }
    return failure;
}

// Guarded needs a result to return, so a body without one is wrapped to give a dummy 0.
template <typename Body>
void GuardedVoid(Body&& body) noexcept {
    Guarded(0, [&] {
        body();
        return 0;
    });
}

// Halves go to the even frame under the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
// Callers must reject NaN first, because clamp would let it through to the cast.
std::int64_t SecondsToFrame(double seconds, int rate) {
    // Whole output frames, rounded half to even like every other time in the game.
    const double frame = std::nearbyint(seconds * rate);
    // Below the int64 maximum of about 9.22e18, so the cast stays defined even if the product
    // overflowed to infinity. The gap also leaves room for Tervox_PlayDelayed to add the frames
    // already mixed.
    constexpr double kLimit = 9.0e18;
    return static_cast<std::int64_t>(std::clamp(frame, -kLimit, kLimit));
}

}  // namespace

extern "C" {

// Answers 1 when an engine exists, whether new or old. A second call keeps the running engine and
// ignores its sample_rate; a different rate needs Tervox_Destroy first.
uint8_t Tervox_Create(int32_t sample_rate) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t {
        std::lock_guard guard(lifetime);
        if (engine != nullptr) {
            return 1;
        }
        if (sample_rate <= 0) {
            tervox::NativeLog::Error("Cannot create the engine at " + std::to_string(sample_rate) + " Hz.");
            return 0;
        }
        std::unique_ptr<tervox::OutputBackend> backend;
        // The backend is chosen here for the engine's whole life, so TervoxOffline_Use has to come
        // before this call.
        if (use_offline.load()) {
            backend = std::make_unique<tervox::OfflineBackend>();
        } else {
            backend = std::make_unique<tervox::SdlBackend>();
        }
        engine = AudioEngine::Open(std::move(backend), sample_rate);
        // Open reports failure with a null engine, which becomes 0 here and leaves the way free
        // for another attempt.
        return engine != nullptr;
    });
}

// The engine is destroyed while the lock is held, so a creating or loading call on another thread
// finishes first or finds no engine. Without an engine this does nothing.
void Tervox_Destroy(void) {
    GuardedVoid([] {
        std::lock_guard guard(lifetime);
        engine.reset();
    });
}

uint8_t Tervox_IsValid(void) {
    return engine != nullptr;
}

// The result is the new pause state, not success: 0 means either resumed or no engine.
uint8_t Tervox_Pause(uint8_t paused) {
    if (engine == nullptr) {
        return 0;
    }
    engine->SetPaused(paused != 0);
    return paused != 0;
}

uint8_t Tervox_IsPaused(void) {
    return engine != nullptr && engine->Paused();
}

// Answers 0 when there is no engine or creation throws. The lock covers the whole copy of the
// samples into the engine, not just the null test.
TervoxAudio Tervox_CreateAudioWithData(const float* samples, int32_t frame_count, int32_t sample_rate) {
    return Guarded<TervoxAudio>(0, [&]() -> TervoxAudio {
        std::lock_guard guard(lifetime);
        return engine == nullptr ? 0 : engine->CreateBuffer(samples, frame_count, sample_rate);
    });
}

TervoxAudio Tervox_CreateAudio(void) {
    return Guarded<TervoxAudio>(0, []() -> TervoxAudio {
        std::lock_guard guard(lifetime);
        return engine == nullptr ? 0 : engine->CreateEmptyBuffer();
    });
}

// Puts new samples behind an existing handle, such as one from Tervox_CreateAudio. 0 means no
// engine, a refusal by the engine, or an exception.
uint8_t Tervox_LoadAudio(TervoxAudio audio, const float* samples, int32_t frame_count, int32_t sample_rate) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t {
        std::lock_guard guard(lifetime);
        return engine != nullptr && engine->ReplaceBuffer(audio, samples, frame_count, sample_rate);
    });
}

void Tervox_ReleaseAudio(TervoxAudio audio) {
    GuardedVoid([&] {
        if (engine != nullptr) {
            engine->ReleaseBuffer(audio);
        }
    });
}

void Tervox_ReleaseAllAudio(void) {
    GuardedVoid([] {
        if (engine != nullptr) {
            engine->ReleaseAllBuffers();
        }
    });
}

// Gives the buffer's length in frames; -1 stands for no engine or an exception, which keeps it
// apart from an empty buffer's 0.
int32_t Tervox_TestAudio(TervoxAudio audio) {
    return Guarded<int32_t>(-1, [&]() -> int32_t {
        return engine == nullptr ? -1 : static_cast<int32_t>(engine->BufferFrames(audio));
    });
}

// Takes the same engine path as the timed variants, with kStartNow in place of a start frame.
uint16_t Tervox_Play(TervoxAudio audio, float volume, uint16_t mixer, uint16_t channel) {
    return Guarded<uint16_t>(kNoChannel, [&]() -> uint16_t {
        return engine == nullptr ? kNoChannel
                                 : engine->Play(audio, tervox::kStartNow, volume, mixer, channel);
    });
}

// dsp_time is an absolute position on the output clock in seconds: 1.5 at 48000 Hz becomes frame
// 72000. NaN and infinities are refused before the conversion.
uint16_t Tervox_PlayScheduled(TervoxAudio audio,
                              double dsp_time,
                              float volume,
                              uint16_t mixer,
                              uint16_t channel) {
    return Guarded<uint16_t>(kNoChannel, [&]() -> uint16_t {
        if (engine == nullptr || !std::isfinite(dsp_time)) {
            return kNoChannel;
        }
        return engine->Play(audio, SecondsToFrame(dsp_time, engine->SampleRate()), volume, mixer, channel);
    });
}

uint16_t Tervox_PlayDelayed(TervoxAudio audio,
                            double delay_seconds,
                            float volume,
                            uint16_t mixer,
                            uint16_t channel) {
    return Guarded<uint16_t>(kNoChannel, [&]() -> uint16_t {
        if (engine == nullptr || !std::isfinite(delay_seconds)) {
            return kNoChannel;
        }
        // The delay counts from the frames mixed so far, not from what is being heard. With 96000
        // mixed, 0.25 s at 48000 Hz starts at frame 108000.
        const std::int64_t start =
            engine->FramesMixed() + SecondsToFrame(delay_seconds, engine->SampleRate());
        return engine->Play(audio, start, volume, mixer, channel);
    });
}

uint8_t TervoxEngine_SetLooping(uint16_t mixer, uint16_t channel, uint8_t loop) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t {
        return engine != nullptr && engine->SetVoiceLooping(mixer, channel, loop != 0);
    });
}

// Passes on the engine's channel result; kNoChannel also covers a missing engine and an exception.
uint16_t Tervox_Stop(uint16_t mixer, uint16_t channel) {
    return Guarded<uint16_t>(kNoChannel, [&]() -> uint16_t {
        return engine == nullptr ? kNoChannel : engine->Stop(mixer, channel);
    });
}

void Tervox_SetVolume(uint16_t mixer, uint16_t channel, float volume) {
    GuardedVoid([&] {
        if (engine != nullptr) {
            engine->SetVoiceVolume(mixer, channel, volume);
        }
    });
}

// 0 can mean a silent voice or no engine; Tervox_IsValid tells the two apart.
float Tervox_GetVolume(uint16_t mixer, uint16_t channel) {
    return engine == nullptr ? 0.0f : engine->VoiceVolume(mixer, channel);
}

void Tervox_SetMixerVolume(uint16_t mixer, float volume) {
    GuardedVoid([&] {
        if (engine != nullptr) {
            engine->SetMixerVolume(mixer, volume);
        }
    });
}

float Tervox_GetMixerVolume(uint16_t mixer) {
    return engine == nullptr ? 0.0f : engine->MixerVolume(mixer);
}

void Tervox_SetMasterVolume(float volume) {
    GuardedVoid([&] {
        if (engine != nullptr) {
            engine->SetMasterVolume(volume);
        }
    });
}

float Tervox_GetMasterVolume(void) {
    return engine == nullptr ? 0.0f : engine->MasterVolume();
}

double Tervox_GetOutputDSPTime(void) {
    return engine == nullptr ? 0.0 : engine->DspTime();
}

double Tervox_GetOutputBufferSize(void) {
    return engine == nullptr ? 0.0 : engine->BlockSeconds();
}

double Tervox_GetOutputLatencyMeasured(void) {
    // The block being mixed plus what the backend holds ahead of the device.
    return engine == nullptr ? 0.0 : engine->BlockSeconds() + engine->PaddingSeconds();
}

double Tervox_GetOutputBufferPadding(void) {
    return engine == nullptr ? 0.0 : engine->PaddingSeconds();
}

uint8_t Tervox_IsLowLatency(void) {
    // Judges the block alone and leaves out the backend's padding: a 5.3 ms block passes, a 10.7
    // ms one does not.
    return engine != nullptr && engine->BlockSeconds() <= 0.010;
}

#ifndef TERVOX_WITHOUT_FILTERS
// FilterSettings is filled by position: frequency, width, gain, mix. The second value is a
// bandwidth in octaves here but a q in the high-pass and low-pass calls, which also pass a gain of
// 0.
uint8_t Tervox_SetParamEQ(uint16_t mixer,
                          float center_hz,
                          float bandwidth_octaves,
                          float gain_db,
                          float mix) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t {
        return engine != nullptr &&
               engine->SetFilter(mixer, FilterKind::Peaking,
                                 FilterSettings{center_hz, bandwidth_octaves, gain_db, mix});
    });
}

uint8_t Tervox_SetHighpass(uint16_t mixer, float cutoff_hz, float q, float mix) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t {
        return engine != nullptr &&
               engine->SetFilter(mixer, FilterKind::HighPass, FilterSettings{cutoff_hz, q, 0.0f, mix});
    });
}

uint8_t Tervox_SetLowpass(uint16_t mixer, float cutoff_hz, float q, float mix) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t {
        return engine != nullptr &&
               engine->SetFilter(mixer, FilterKind::LowPass, FilterSettings{cutoff_hz, q, 0.0f, mix});
    });
}

uint8_t Tervox_ResetFilters(uint16_t mixer) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t { return engine != nullptr && engine->ResetFilters(mixer); });
}
#endif

// Needs no engine, so it can be called before Tervox_Create to catch its errors. A null func
// removes the sink, and errors go to the file again.
uint8_t Tervox_SetDebugLogFunction(TervoxLogFunc func) {
    tervox::NativeLog::SetSink(func);
    return 1;
}

void TervoxOffline_Use(uint8_t enabled) {
    use_offline.store(enabled != 0);
}

// Advances the offline mix on the calling thread and answers the frames mixed. A null out still
// mixes; a count of zero or less, or an engine without an offline backend, gives 0.
int32_t TervoxOffline_Render(float* out, int32_t frame_count) {
    return Guarded<int32_t>(0, [&]() -> int32_t {
        if (engine == nullptr || engine->Offline() == nullptr) {
            return 0;
        }
        return engine->Offline()->Render(out, frame_count);
    });
}

uint8_t TervoxOffline_BeginWav(const char* path) {
    return Guarded<uint8_t>(0, [&]() -> uint8_t {
        // path is tested first because BeginWav takes a std::string, which cannot be built from
        // null.
        return path != nullptr && engine != nullptr && engine->Offline() != nullptr &&
               engine->Offline()->BeginWav(path);
    });
}

// Closing is what writes the final sizes into the WAV header; with no file open it does nothing.
void TervoxOffline_EndWav(void) {
    GuardedVoid([] {
        if (engine != nullptr && engine->Offline() != nullptr) {
            engine->Offline()->EndWav();
        }
    });
}

}  // extern "C"

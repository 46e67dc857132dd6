#pragma once

// C interface of "Tervox_Core", the game's native low-latency audio library: one engine with voices
// on two mixers, audio buffers, a DSP clock, per-mixer filters and latency queries.
//
// Types at the boundary: booleans are one byte (non-zero is true), mixers and channels are 16-bit
// unsigned, rates and counts 32-bit signed, volumes and filter parameters 32-bit floats, times 64-bit
// doubles in seconds, audio handles pointer-sized integers (0 is "no audio" and every create call's
// failure). No C++ exception ever leaves these functions.
//
// Threads: every function is meant for one control thread (the game's main thread), except
// Tervox_CreateAudioWithData and Tervox_CreateAudio, which may run on any thread at the same time as
// control-thread calls; a new buffer reaches the control thread through a lock-free hand-over. Play,
// Stop, SetVolume and the clock read take no lock and never wait; the audio thread itself never
// allocates, frees, locks or waits.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(TERVOX_BUILDING)
#define TERVOX_API __attribute__((visibility("default")))
#else
#define TERVOX_API
#endif

typedef intptr_t TervoxAudio;
typedef void (*TervoxLogFunc)(const char* message);

// Mixers: 0 carries buffered music, 1 carries instant effects.
enum { TERVOX_MIXER_BUFFERED = 0, TERVOX_MIXER_INSTANT = 1 };
// As a channel argument: let the engine choose a free voice. As a result: no voice.
enum { TERVOX_CHANNEL_AUTO = 0xFFFF };
// Voices on each mixer; channels 0 to TERVOX_VOICES_PER_MIXER - 1 name them.
enum { TERVOX_VOICES_PER_MIXER = 128 };

// Engine lifetime. Create opens the output at the requested rate (the device may grant another) and
// answers whether an engine exists afterwards; a second Create while one exists answers true.
TERVOX_API uint8_t Tervox_Create(int32_t sample_rate);
TERVOX_API void Tervox_Destroy(void);
TERVOX_API uint8_t Tervox_IsValid(void);
// Pausing silences all output and freezes the DSP clock. Answers the new state.
TERVOX_API uint8_t Tervox_Pause(uint8_t paused);
TERVOX_API uint8_t Tervox_IsPaused(void);

// Buffers: interleaved stereo float frames at any rate, copied and resampled to the output rate.
// Handles are never reused within a process. Releasing a buffer that voices still play is safe: the
// voices finish and the memory goes when the last one ends.
TERVOX_API TervoxAudio Tervox_CreateAudioWithData(const float* samples,
                                                  int32_t frame_count,
                                                  int32_t sample_rate);
TERVOX_API TervoxAudio Tervox_CreateAudio(void);
// Replaces the frames of an existing buffer; voices already playing it keep the old frames.
// Answers false for an unknown handle or bad data.
TERVOX_API uint8_t Tervox_LoadAudio(TervoxAudio audio,
                                    const float* samples,
                                    int32_t frame_count,
                                    int32_t sample_rate);
TERVOX_API void Tervox_ReleaseAudio(TervoxAudio audio);
TERVOX_API void Tervox_ReleaseAllAudio(void);
// Frames of the buffer at the output rate, or -1 when the handle names no buffer.
TERVOX_API int32_t Tervox_TestAudio(TervoxAudio audio);

// Voices. Each play answers the channel it occupies, or TERVOX_CHANNEL_AUTO when nothing plays (no
// engine, unknown buffer, bad mixer or channel). Playing on a busy channel replaces its voice; when
// every voice of a mixer is busy an automatic choice takes the one started longest ago.
TERVOX_API uint16_t Tervox_Play(TervoxAudio audio, float volume, uint16_t mixer, uint16_t channel);
// Frame 0 of the buffer is heard at the DSP time; a time in the past starts at once that far into the
// buffer, and one past the buffer's end plays nothing.
TERVOX_API uint16_t
Tervox_PlayScheduled(TervoxAudio audio, double dsp_time, float volume, uint16_t mixer, uint16_t channel);
TERVOX_API uint16_t
Tervox_PlayDelayed(TervoxAudio audio, double delay_seconds, float volume, uint16_t mixer, uint16_t channel);
// Stops a playing or pending voice. Answers the channel, or TERVOX_CHANNEL_AUTO for a bad argument.
TERVOX_API uint16_t Tervox_Stop(uint16_t mixer, uint16_t channel);
// Volume of a playing or pending voice, ramped over one block to avoid clicks.
TERVOX_API void Tervox_SetVolume(uint16_t mixer, uint16_t channel, float volume);
// The last volume given to the channel, 0 for a bad argument.
TERVOX_API float Tervox_GetVolume(uint16_t mixer, uint16_t channel);
TERVOX_API void Tervox_SetMixerVolume(uint16_t mixer, float volume);
TERVOX_API float Tervox_GetMixerVolume(uint16_t mixer);
TERVOX_API void Tervox_SetMasterVolume(float volume);
TERVOX_API float Tervox_GetMasterVolume(void);

// Clock and output: seconds of output mixed so far (monotonic, frozen while paused), the length of
// one output block, the latency from mixing to hearing, the mixed audio waiting ahead of the device,
// and whether blocks are 10 ms or shorter. All 0 or false without an engine.
TERVOX_API double Tervox_GetOutputDSPTime(void);
TERVOX_API double Tervox_GetOutputBufferSize(void);
TERVOX_API double Tervox_GetOutputLatencyMeasured(void);
TERVOX_API double Tervox_GetOutputBufferPadding(void);
TERVOX_API uint8_t Tervox_IsLowLatency(void);

// Per-mixer filter stages, applied in this order: peaking EQ, high-pass, low-pass. `mix` blends the
// stage's output with its input (0 is the input only). Changes glide over 20 ms. Each answers false
// for a bad mixer, a non-finite value or a non-positive frequency, Q or bandwidth.
TERVOX_API uint8_t
Tervox_SetParamEQ(uint16_t mixer, float center_hz, float bandwidth_octaves, float gain_db, float mix);
TERVOX_API uint8_t Tervox_SetHighpass(uint16_t mixer, float cutoff_hz, float q, float mix);
TERVOX_API uint8_t Tervox_SetLowpass(uint16_t mixer, float cutoff_hz, float q, float mix);
// Glides every stage of the mixer back to neutral (mix 0), after which the mixer passes its input
// unchanged.
TERVOX_API uint8_t Tervox_ResetFilters(uint16_t mixer);

// Installs the sink of the library's log lines (null removes it). Without a sink, warnings and errors
// are appended to "AudioOutput.log" in the working folder. Answers true.
TERVOX_API uint8_t Tervox_SetDebugLogFunction(TervoxLogFunc func);

// For the game engine's own audio sources: makes the voice last started on the channel repeat its
// buffer without a gap (no frame missing or doubled at the seam) until it is stopped, or, with
// `loop` false, play the repetition it is in to its end. Sent right after a play it takes effect
// before the voice's first frame is mixed. Answers false for a bad argument or without an engine.
TERVOX_API uint8_t TervoxEngine_SetLooping(uint16_t mixer, uint16_t channel, uint8_t loop);

// Offline output, for headless runs and tests. Chosen before Tervox_Create, it replaces the device:
// the clock then advances only while TervoxOffline_Render mixes.
TERVOX_API void TervoxOffline_Use(uint8_t enabled);
// Mixes `frame_count` frames into `out` (interleaved stereo, may be null) and into the WAV file when
// one is open. Any one thread at a time may call it. Answers the frames mixed (0 without an offline
// engine).
TERVOX_API int32_t TervoxOffline_Render(float* out, int32_t frame_count);
// Starts writing the mix to a 32-bit float stereo WAV file; answers false when it cannot be opened.
TERVOX_API uint8_t TervoxOffline_BeginWav(const char* path);
// Finishes the WAV file; nothing happens when none is open.
TERVOX_API void TervoxOffline_EndWav(void);

#ifdef __cplusplus
}
#endif

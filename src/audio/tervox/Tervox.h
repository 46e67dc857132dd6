#pragma once

// The only place that talks to the native audio library "Tervox_Core": engine lifetime, audio buffers
// from PCM or engine clips, voices on the two mixers, volumes, the DSP clock, latency queries and the
// per-mixer filters. Every native operation looks its entry point up by name on first use (see
// NativeLibrary); a missing library or entry point raises EntryPointNotFoundException on that call
// and on every later one until it resolves.
//
// Units: DSP times, delays, buffer sizes and latencies in seconds (double); volumes as linear gains.
// Threads: main thread, except CreateAudioWithData, which the clip upload calls from a worker while
// the main thread plays other audio. The binding holds no locks. Play, Stop, SetVolume and
// OutputDSPTime never block and are cheap enough to call many times per frame.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "audio/tervox/Channel.h"
#include "audio/tervox/Mixer.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Plugins::Tervox::Audio {

// The shape of a native log sink: one narrow string per line.
using LogFunc = void (*)(const char* message);

class Tervox {
  public:
    // NOLINTBEGIN(readability-identifier-naming): the binding's published names, kept as given.
    // Names no audio; every create call answers it on failure.
    static constexpr std::intptr_t NullAudio = 0;
    static constexpr Channel InvalidChannel{std::uint16_t{0xFFFF}};
    static constexpr Channel ChannelAutoAssign{std::uint16_t{0xFFFF}};
    static constexpr const char* LibraryName = "Tervox_Core";
    // NOLINTEND(readability-identifier-naming)

    // Only chooses the wording of the creation failure message. Off by default.
    static inline bool IsDebugLogEnabled = false;

    // Engine lifetime.
    static bool CreateNative(int sample_rate);
    // True when an engine exists afterwards; does not create a second one.
    static bool Create(int sample_rate);
    static void Destroy();
    static bool IsValid();
    static void SetPaused(bool paused);
    static bool Paused();

    // Creates the engine at the engine's output rate once, and listens to focus changes.
    static bool LoadForEngine();
    static void UnloadForEngine();
    static bool ReloadForEngine();
    static bool IsLoadedForEngine() { return is_loaded_for_engine_; }
    static void OnFocusChanged(bool focused);
    static void ApplyPause();

    // Buffers. `samples` holds `sample_count` interleaved stereo frames at `sample_rate` Hz; the
    // library copies them. Answers NullAudio on failure, also when `samples` is shorter than that.
    static std::intptr_t CreateAudioWithData(std::span<const float> samples,
                                             int sample_count,
                                             int sample_rate);
    static void ReleaseAudio(std::intptr_t audio);
    static std::intptr_t CreateAudio();
    static void ReleaseAllAudio();
    static bool LoadAudio(std::intptr_t audio,
                          std::span<const float> samples,
                          int sample_count,
                          int sample_rate);
    // Frames of the buffer at the output rate, -1 for an unknown handle.
    static std::int32_t TestAudio(std::intptr_t audio);

    // Completes with whether the clip's audio data is loaded, asking the engine to load it and
    // waiting frame by frame (at Update) while it loads. A missing clip gives false.
    static Engine::Task<bool> LoadAudioClip(std::shared_ptr<Engine::AudioClip> clip,
                                            Engine::CancellationToken token = {});
    // Uploads a clip: its frames are read on the main thread, a mono clip is doubled to stereo and
    // the native copy is made on a worker, and the task completes on the main thread with the
    // handle. NullAudio for a missing, destroyed or unloadable clip, one with other than 1 or 2
    // channels, or a refused read. A failure on the way is raised only after the return to the main
    // thread.
    static Engine::Task<std::intptr_t> CreateAudioFromClipAsync(std::shared_ptr<Engine::AudioClip> clip,
                                                                Engine::CancellationToken token = {});

    // Voices. Each play answers the channel it plays on (InvalidChannel when nothing plays).
    static Channel Play(std::intptr_t audio, float volume, Mixer mixer, Channel channel);
    // A time in the past starts at once that far into the buffer; a future time starts it from its
    // beginning exactly then.
    static Channel PlayScheduled(std::intptr_t audio,
                                 double scheduled_dsp_time,
                                 float volume,
                                 Mixer mixer,
                                 Channel channel);
    static Channel PlayDelayed(std::intptr_t audio, double delay, float volume, Mixer mixer, Channel channel);
    static Channel Stop(Mixer mixer, Channel channel);
    static void SetVolume(Mixer mixer, Channel channel, float volume);
    static float GetVolume(Mixer mixer, Channel channel);
    static void SetMixerVolume(Mixer mixer, float volume);
    static float GetMixerVolume(Mixer mixer);
    static void SetMasterVolume(float volume);
    static float GetMasterVolume();

    // Clock and output, in seconds.
    static double OutputDSPTime();
    static double OutputBufferSize();
    static double OutputLatency();
    static double OutputBufferPadding();
    static bool IsLowLatency();

    // Filters of one mixer; each answers true when applied.
    static bool SetParamEQ(Mixer mixer, float center_hz, float bandwidth_octaves, float gain_db, float mix);
    static bool SetHighpass(Mixer mixer, float cutoff_hz, float q, float mix);
    static bool SetLowpass(Mixer mixer, float cutoff_hz, float q, float mix);
    static bool ResetFilters(Mixer mixer);

    static bool SetDebugLogFunction(LogFunc func);

    // Puts the lifecycle flags back as at start-up, without touching the native engine.
    static void ResetStateForTesting();

  private:
    static inline bool is_loaded_for_engine_ = false;
    static inline bool is_focus_lost_ = false;
    // Nothing in the game sets it; it stays false.
    static inline bool is_editor_paused_ = false;
    static inline Engine::EventHandlerId focus_subscription_ = 0;
};

}  // namespace Plugins::Tervox::Audio

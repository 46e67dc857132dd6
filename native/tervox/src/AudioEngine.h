#pragma once

// The engine behind the C interface: two mixers of voices, the buffer registry, the DSP clock and an
// output backend. The control thread decides (voice choice, start frames, filter values) and sends
// commands; the audio thread only applies them and mixes.
//
// Threads: the public methods run on the control thread, except CreateBuffer and CreateEmptyBuffer
// (any thread) and Render (the backend's thread). Render never allocates, frees, locks or waits; control
// calls never wait for the audio thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "BufferRegistry.h"
#include "Command.h"
#include "MixerBus.h"
#include "OfflineBackend.h"
#include "OutputBackend.h"
#include "SpscRing.h"

namespace tervox {

class AudioEngine final : public RenderTarget, private MixerBus::VoiceSink {
  public:
    static constexpr int kMixers = 2;
    static constexpr std::uint16_t kNoChannel = 0xFFFF;
    static constexpr int kMaxBlockFrames = 256;

    // Opens the backend; null when it cannot.
    static std::unique_ptr<AudioEngine> Open(std::unique_ptr<OutputBackend> backend, int sample_rate);
    explicit AudioEngine(std::unique_ptr<OutputBackend> backend);
    ~AudioEngine();

    int SampleRate() const { return sample_rate_; }
    // The offline backend when this engine runs on one, else null.
    OfflineBackend* Offline() const { return offline_; }

    // Buffers. Null or empty data, a bad count or a bad rate give 0 (or false).
    std::intptr_t CreateBuffer(const float* samples, std::int32_t frames, std::int32_t rate);
    bool ReplaceBuffer(std::intptr_t handle, const float* samples, std::int32_t frames, std::int32_t rate);
    std::intptr_t CreateEmptyBuffer();
    void ReleaseBuffer(std::intptr_t handle);
    void ReleaseAllBuffers();
    std::int64_t BufferFrames(std::intptr_t handle) { return registry_.Frames(handle); }

    // Voices. `start_frame` is kStartNow or the output frame of the buffer's frame 0.
    std::uint16_t Play(std::intptr_t handle,
                       std::int64_t start_frame,
                       float volume,
                       std::uint16_t mixer,
                       std::uint16_t channel);
    std::uint16_t Stop(std::uint16_t mixer, std::uint16_t channel);
    void SetVoiceVolume(std::uint16_t mixer, std::uint16_t channel, float volume);
    // Acts on the voice last started on the channel.
    bool SetVoiceLooping(std::uint16_t mixer, std::uint16_t channel, bool loop);
    float VoiceVolume(std::uint16_t mixer, std::uint16_t channel) const;
    void SetMixerVolume(std::uint16_t mixer, float volume);
    float MixerVolume(std::uint16_t mixer) const;
    void SetMasterVolume(float volume);
    float MasterVolume() const { return master_volume_; }
    bool SetFilter(std::uint16_t mixer, FilterKind kind, FilterSettings settings);
    bool ResetFilters(std::uint16_t mixer);

    void SetPaused(bool paused) { paused_.store(paused, std::memory_order_release); }
    bool Paused() const { return paused_.load(std::memory_order_acquire); }
    // Output frames mixed so far; the DSP clock in frames.
    std::int64_t FramesMixed() const { return frames_mixed_.load(std::memory_order_acquire); }
    double DspTime() const { return static_cast<double>(FramesMixed()) / sample_rate_; }
    double BlockSeconds() const { return static_cast<double>(backend_->BlockFrames()) / sample_rate_; }
    double PaddingSeconds() const { return backend_->PaddingSeconds(); }

    void Render(float* out, int frames) noexcept override;

  private:
    struct SlotState {
        std::uint32_t started = 0;  // Generation of the last voice sent to the slot.
        std::uint32_t stopped = 0;  // Generation that a Stop from this side ended.
        std::uint64_t serial = 0;   // Order of starts, for taking the oldest voice.
        float volume = 0.0f;
    };

    std::unique_ptr<AudioBuffer> MakeBuffer(const float* samples,
                                            std::int32_t frames,
                                            std::int32_t rate) const;
    int ChooseSlot(int mixer) const;
    // Hands buffers that finished voices let go of back to the registry.
    void CollectEnded();
    bool Send(const Command& command);
    void Apply(const Command& command) noexcept;
    void VoiceEnded(int mixer,
                    int slot,
                    std::uint32_t generation,
                    const AudioBuffer* buffer) noexcept override;

    std::unique_ptr<OutputBackend> backend_;
    OfflineBackend* offline_ = nullptr;
    int sample_rate_ = 0;
    BufferRegistry registry_;

    // Control thread.
    std::array<std::array<SlotState, MixerBus::kVoices>, kMixers> slots_{};
    std::uint64_t next_serial_ = 0;
    std::array<float, kMixers> mixer_volumes_{1.0f, 1.0f};
    float master_volume_ = 1.0f;

    // Shared.
    std::array<std::array<std::atomic<std::uint32_t>, MixerBus::kVoices>, kMixers> ended_{};
    std::atomic<bool> paused_{false};
    std::atomic<std::int64_t> frames_mixed_{0};
    SpscRing<Command, 4096> commands_;
    SpscRing<const AudioBuffer*, 8192> ended_buffers_;

    // Audio thread.
    std::array<MixerBus, kMixers> buses_{};
    float master_gain_ = 1.0f;
    float scratch_[kMaxBlockFrames * 2] = {};
};

}  // namespace tervox

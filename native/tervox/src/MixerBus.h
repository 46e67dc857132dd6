#pragma once

// One mixer as the audio thread runs it: its voice table, its filter stages (peaking EQ, then
// high-pass, then low-pass) and its volume. Voices hold absolute start frames, so a scheduled start
// lands on its exact frame and a start in the past begins that many frames into the buffer. A
// looping voice reads its buffer modulo its length, so the last frame of one repetition is followed
// by the first frame of the next: no gap and no overlap at the seam.
//
// Threads: audio thread only. The voice table is allocated once; rendering never allocates.

#include <array>
#include <cstdint>

#include "AudioBuffer.h"
#include "FilterStage.h"

namespace tervox {

class MixerBus {
  public:
    static constexpr int kVoices = 128;

    // Called when a voice lets go of its buffer, with the voice's mixer, slot and generation.
    class VoiceSink {
      public:
        virtual void VoiceEnded(int mixer,
                                int slot,
                                std::uint32_t generation,
                                const AudioBuffer* buffer) noexcept = 0;

      protected:
        ~VoiceSink() = default;
    };

    void Configure(int index, int sample_rate);
    // Replaces whatever the slot plays.
    void Start(int slot,
               std::uint32_t generation,
               const AudioBuffer* buffer,
               std::int64_t start_frame,
               float volume,
               VoiceSink& sink) noexcept;
    void Stop(int slot, VoiceSink& sink) noexcept;
    void SetVoiceVolume(int slot, float volume) noexcept;
    // Only while the slot still plays that generation. Looping off lets the repetition heard at
    // `now_frame` play to its end.
    void SetLooping(int slot, std::uint32_t generation, bool loop, std::int64_t now_frame) noexcept;
    void SetVolume(float volume) noexcept { volume_target_ = volume; }
    void SetFilter(FilterKind kind, const FilterSettings& settings) noexcept;
    void ResetFilters() noexcept;
    // Ends every voice.
    void StopAll(VoiceSink& sink) noexcept;

    // Adds `frames` frames starting at output frame `first_frame` into `out` (interleaved stereo),
    // using `scratch` (same size) for this mixer's own sum.
    void Render(std::int64_t first_frame,
                int frames,
                float* out,
                float* scratch,
                float master_volume,
                VoiceSink& sink) noexcept;

  private:
    struct Voice {
        const AudioBuffer* buffer = nullptr;
        std::int64_t start_frame = 0;
        std::uint32_t generation = 0;
        float volume = 0.0f;
        float volume_target = 0.0f;
        bool loop = false;
    };

    void End(int slot, VoiceSink& sink) noexcept;

    std::array<Voice, kVoices> voices_{};
    std::array<FilterStage, 3> stages_{};
    int index_ = 0;
    float volume_ = 1.0f;
    float volume_target_ = 1.0f;
};

}  // namespace tervox

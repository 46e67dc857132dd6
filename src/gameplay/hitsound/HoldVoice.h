#pragma once

// One looping voice for a held note, on the Instant mixer: the hold buffer is played on one of two
// slots and relaunched on the other about 0.7 s after it began, crossfading linearly over 0.1 s of
// DSP time, so it sounds endless without native looping and never plays more than two native
// audios. It fades out on the frame's delta time. "Now" is the native library's DSP clock.
//
// The voice owns its two native audios and releases them at destruction. Main thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "audio/tervox/Channel.h"
#include "gameplay/hitsound/HoldVoicePcm.h"

namespace Lumivane::Gameplay::HitSound {

class HoldVoice {
  public:
    static constexpr double kCrossfadeSeconds = 0.1;

    explicit HoldVoice(const HoldVoicePcm& pcm);
    ~HoldVoice();
    HoldVoice(const HoldVoice&) = delete;
    HoldVoice& operator=(const HoldVoice&) = delete;

    // Starts at position p (0 to 1 across the layers).
    void Start(float position);
    // Once a frame: follows the position, relaunches the buffer when due, and runs a fade.
    void Advance(float position, float delta_seconds);
    // Ignored while idle or already fading; a duration below 0.01 s lasts 0.01 s.
    void FadeOut(float seconds);
    void StopImmediately();
    // Stops and releases the native audios.
    void Release();

    void SetVolume(float volume) { volume_ = volume; }
    bool IsIdle() const { return idle_; }
    bool IsFading() const { return fading_; }
    // Slots of the voice's layers that are playing now.
    int PlayingSlots();

  private:
    struct Layer {
        std::array<std::intptr_t, 2> audio{};
        std::array<Plugins::Tervox::Audio::Channel, 2> channel{};
        std::array<bool, 2> playing{};
        int current = 0;
        std::array<double, 2> start{};
        double crossfade_start = 0.0;
        std::array<float, 2> gain{1.0f, 0.0f};
    };

    void StopSlot(Layer& layer, int slot);
    void StopPair();
    void SetPair(float position);
    void StartLayer(int index, float gain);
    void PlaySlot(Layer& layer, int slot, float gain, double now);
    void Maintain(int index);
    void ApplyVolumes(float lower_weight, float upper_weight);
    // A slot counts as playing until one buffer length of DSP time has passed since its start.
    void Refresh(Layer& layer, double now);

    std::vector<Layer> layers_;
    float body_seconds_ = HoldVoicePcm::kBodySeconds;
    int lower_ = -1;
    int upper_ = -1;
    float lower_weight_ = 0.0f;
    float upper_weight_ = 0.0f;
    bool fading_ = false;
    float fade_duration_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    float fade_start_lower_ = 0.0f;
    float fade_start_upper_ = 0.0f;
    bool idle_ = true;
    float volume_ = 1.0f;
};

}  // namespace Lumivane::Gameplay::HitSound

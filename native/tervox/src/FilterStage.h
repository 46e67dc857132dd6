#pragma once

// One filter stage of a mixer: a stereo biquad (peaking EQ, high-pass or low-pass) blended with its
// input by a mix amount. New settings glide over a fixed time in steps of kStepFrames, so a change
// never clicks; at mix 0 the stage is bypassed and passes its input through bit for bit.
//
// Threads: audio thread only (settings arrive through the engine's command queue). No allocation.

#include <cstdint>

namespace tervox {

enum class FilterKind : std::uint8_t { Peaking, HighPass, LowPass };

struct FilterSettings {
    float frequency_hz = 1000.0f;
    float shape = 0.70710678f;  // Q for the passes, bandwidth in octaves for the peaking EQ.
    float gain_db = 0.0f;       // Peaking EQ only.
    float mix = 0.0f;
};

class FilterStage {
  public:
    static constexpr double kGlideSeconds = 0.02;
    static constexpr int kStepFrames = 32;

    void Configure(FilterKind kind, int sample_rate);
    // Starts a glide towards the settings. From a bypassed stage only the mix glides.
    void SetTarget(const FilterSettings& target);
    // Filters interleaved stereo frames in place.
    void Process(float* samples, int frames);

  private:
    void Advance(int frames);
    void UpdateCoefficients();

    FilterKind kind_ = FilterKind::LowPass;
    int sample_rate_ = 48000;
    int glide_frames_ = 960;
    FilterSettings current_;
    FilterSettings target_;
    int remaining_frames_ = 0;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    // Transposed direct form II state, per side.
    double z1_[2] = {0, 0};
    double z2_[2] = {0, 0};
};

}  // namespace tervox

#pragma once

// The loudness of a song, one value per 20 ms window: the RMS of each window's mono mix, smoothed
// and scaled against the song's 90th percentile into [0.15, 1]. Built block by block, so the audio
// service can spread the work over frames; the flick hit sound follows it.
//
// Any thread, one at a time.

#include <cstdint>
#include <span>
#include <vector>

namespace Lumivane::Gameplay::Audio {

class LoudnessEnvelope {
  public:
    static constexpr int kWindowMs = 20;

    LoudnessEnvelope(int channels, int frequency, std::int64_t frames);

    // Adds interleaved frames that follow the ones added before.
    void AddBlock(std::span<const float> interleaved);
    // The envelope; empty for a silent song.
    std::vector<float> Finish();
    // The smoothed, scaled values of raw window values; empty when the 90th percentile is silent.
    static std::vector<float> Normalise(std::span<const float> windows);

  private:
    int channels_;
    int window_frames_;
    std::size_t capacity_;
    std::vector<float> windows_;
    double sum_ = 0.0;
    int count_ = 0;
};

}  // namespace Lumivane::Gameplay::Audio

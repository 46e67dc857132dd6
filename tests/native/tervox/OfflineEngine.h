#pragma once

// Test fixture: a Tervox_Core engine on the offline backend at 48 kHz, with helpers to make buffers
// and to pump the clock by whole frames. Control thread only, like the library's callers.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tervox/TervoxCore.h"

namespace TervoxTests {

inline constexpr int kRate = 48000;

// Interleaved stereo frames whose left channel counts 1, 2, 3, ... in steps of 1/4096 and whose right
// channel is the negative, so every frame tells where in the buffer it came from.
inline std::vector<float> RampFrames(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        samples[i * 2] = static_cast<float>(i + 1) / 4096.0f;
        samples[i * 2 + 1] = -static_cast<float>(i + 1) / 4096.0f;
    }
    return samples;
}

inline std::vector<float> ConstantFrames(int frames, float value) {
    return std::vector<float>(static_cast<std::size_t>(frames) * 2, value);
}

class OfflineEngine : public ::testing::Test {
  protected:
    void SetUp() override {
        TervoxOffline_Use(1);
        ASSERT_TRUE(Tervox_Create(kRate));
    }
    void TearDown() override {
        Tervox_Destroy();
        TervoxOffline_Use(0);
    }

    static TervoxAudio Make(const std::vector<float>& samples, int rate = kRate) {
        return Tervox_CreateAudioWithData(samples.data(), static_cast<int32_t>(samples.size() / 2), rate);
    }

    // Mixes the next `frames` frames and answers them.
    static std::vector<float> Pump(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        EXPECT_EQ(TervoxOffline_Render(out.data(), frames), frames);
        return out;
    }

    static double FramesToSeconds(std::int64_t frames) { return static_cast<double>(frames) / kRate; }

    // Index of the first frame whose left sample is not zero, or -1.
    static int FirstSound(const std::vector<float>& out) {
        for (std::size_t i = 0; i < out.size() / 2; ++i) {
            if (out[i * 2] != 0.0f) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
};

}  // namespace TervoxTests

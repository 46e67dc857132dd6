#pragma once

// Control of the native library's offline output, for headless runs, tools and tests: chosen before
// the engine is created, it replaces the sound device, and the DSP clock then advances only while
// Render mixes. Entry points are found by name like Tervox's, with the same failure.
//
// Threads: Use on the main thread before Tervox creates the engine; Render, BeginWav and EndWav on
// one pumping thread at a time.

#include <span>
#include <string>

namespace Plugins::Tervox::Audio {

class TervoxOffline {
  public:
    static void Use(bool enabled);
    // Mixes `frames` frames; into `out` (interleaved stereo, 2 x frames floats) when it is not empty.
    // Answers the frames mixed, 0 without an offline engine or when `out` is too short.
    static int Render(std::span<float> out, int frames);
    static bool BeginWav(const std::string& path);
    static void EndWav();
};

}  // namespace Plugins::Tervox::Audio

#pragma once

// The engine's audio output settings that the game reads: the output sample rate in Hz, which the
// platform layer sets once it knows the device (48000 until then), and the DSP clock, the native
// mixer's seconds of output mixed so far (0 while no native engine runs). Main thread.

namespace Engine {

class AudioSettings {
  public:
    static int OutputSampleRate() { return output_sample_rate_; }
    static void SetOutputSampleRate(int hz) { output_sample_rate_ = hz; }
    // Seconds; frozen while the native output is paused.
    static double DspTime();

  private:
    static inline int output_sample_rate_ = 48000;
};

}  // namespace Engine

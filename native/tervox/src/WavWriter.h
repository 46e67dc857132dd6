#pragma once

// Writes interleaved stereo float frames to a 32-bit float WAV file, fixing the sizes in the header
// when it is finished.
//
// Threads: one thread at a time. Not for the audio thread of a device (it writes to disk).

#include <cstdint>
#include <cstdio>
#include <string>

namespace tervox {

class WavWriter {
  public:
    ~WavWriter();

    bool Open(const std::string& path, int sample_rate);
    bool IsOpen() const { return file_ != nullptr; }
    void Write(const float* samples, int frames);
    void Close();

  private:
    void WriteHeader();

    std::FILE* file_ = nullptr;
    int sample_rate_ = 0;
    std::uint64_t frames_ = 0;
};

}  // namespace tervox

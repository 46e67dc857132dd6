#pragma once

// Reads the pictures of a local video file with libavformat and libavcodec and converts them to
// RGBA with libswscale, bottom row first as textures hold them. Only the file protocol is
// allowed, so a name can never make it reach the network. Bit-exact decoding on one thread, so a
// file gives the same pixels on every run. Not for sound (the first video stream only).
//
// Not thread-safe: one thread at a time (VideoDecodeWorker uses it from its own thread).

#include <filesystem>
#include <memory>
#include <span>

#include "engine/math/Color32.h"

namespace Engine {

class VideoDecoder {
  public:
    // Opens the file and its first video stream. Throws IOException when the file cannot be
    // opened and InvalidDataException when it holds no video that can be decoded; the message
    // names the file and the reason.
    explicit VideoDecoder(const std::filesystem::path& path);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int Width() const;
    int Height() const;
    // Seconds one picture lasts at the stream's average rate.
    double FrameDuration() const;

    // Decodes the next picture into pixels (Width() x Height()) and gives its time in seconds
    // from the stream's first picture; false at the end of the stream. Throws
    // InvalidDataException when the stream cannot be decoded further.
    bool DecodeNext(std::span<Color32> pixels, double& seconds);
    // Goes back to the first picture.
    void Rewind();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine

#pragma once

// Decodes a video file on a thread of its own, a few pictures ahead of the player: it opens the
// file and decodes the first picture at once, then keeps a small ring of decoded pictures full,
// going back to the start at the end when looping. Picture times run on across loops (the second
// pass of a 4 s clip starts at 4 s), so the player's clock never wraps.
//
// The player asks on the main thread for the picture due at its clock and waits for the decoder
// when that picture is not decoded yet: the picture shown at a clock time is the same in every run,
// whatever the threads' timing. The ring is sized once, so playing allocates nothing.
//
// Made, asked and destroyed on one thread (the main thread); its own thread touches only the
// decoder and the ring, under its lock. Destruction stops and joins the thread.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/Color32.h"

namespace Engine {

struct VideoFrame {
    std::vector<Color32> pixels;  // bottom row first
    double seconds = 0.0;         // since the first picture, running on across loops
    std::int64_t index = 0;       // pictures decoded before this one, across loops
};

class VideoDecodeWorker {
  public:
    VideoDecodeWorker(std::filesystem::path path, bool looping);
    ~VideoDecodeWorker();
    VideoDecodeWorker(const VideoDecodeWorker&) = delete;
    VideoDecodeWorker& operator=(const VideoDecodeWorker&) = delete;

    // Waits until the first picture is decoded (true) or the file failed (false, with the
    // reason in error).
    bool WaitUntilPrepared(std::string& error);
    // Valid once prepared.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The latest picture whose time is at most seconds, when one came due since the last call
    // (the one before is handed back to the ring), else null. Waits for the decoder while the
    // next picture is not decoded yet. Valid until the next call.
    const VideoFrame* TakeDue(double seconds);
    // True once a stream that does not loop has ended and every picture was taken.
    bool Ended();
    // The reason the decoder stopped early, if it did.
    std::optional<std::string> Failure();

  private:
    static constexpr std::size_t kSlots = 3;

    void Run(std::filesystem::path path);
    void Decode(class VideoDecoder& decoder);

    const bool looping_;
    int width_ = 0;
    int height_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<VideoFrame> slots_;
    // Ring of decoded pictures: [first_, first_ + count_); the taken one is outside it.
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::optional<std::size_t> taken_;
    bool prepared_ = false;
    bool finished_ = false;
    bool stopping_ = false;
    std::optional<std::string> failure_;
    std::thread thread_;
};

}  // namespace Engine

#pragma once

// The GPU time of each frame's drawing, by GL_TIME_ELAPSED timer queries in a small ring so that a
// result is read only once the GPU has finished it (never waiting). Unavailable, and then doing
// nothing, when the context has no timer queries. Needs the GL context current; main thread only.

#include <array>
#include <optional>

namespace Engine {

class GlFrameTimer {
  public:
    GlFrameTimer();
    ~GlFrameTimer();
    GlFrameTimer(const GlFrameTimer&) = delete;
    GlFrameTimer& operator=(const GlFrameTimer&) = delete;

    bool Available() const { return available_; }
    // Around the frame's drawing; a Begin whose query is still in flight skips this frame.
    void Begin();
    void End();
    // The newest finished frame's GPU milliseconds since the last call, if one finished.
    std::optional<double> TakeResult();

  private:
    static constexpr int kQueries = 4;

    bool available_ = false;
    std::array<unsigned, kQueries> queries_{};
    std::array<bool, kQueries> pending_{};
    int next_ = 0;
    bool timing_ = false;
};

}  // namespace Engine

#pragma once

// The latest frames' timings as the window platform measured them: the whole frame, the main
// thread's share before presenting, the wait in presenting, the drawing calls and, where the GL
// context has timer queries, the GPU's time (a few frames late, as queries finish). Platforms that
// measure nothing (headless runs, tests) leave it empty. Main thread only.

#include <array>
#include <span>

namespace Engine {

struct FrameTimingRecord {
    double cpu_frame_ms = 0.0;
    double gpu_frame_ms = 0.0;
    double main_thread_ms = 0.0;
    double present_wait_ms = 0.0;
    double render_thread_ms = 0.0;
};

class FrameTimings {
  public:
    static constexpr int kKept = 8;

    static void Record(const FrameTimingRecord& record);
    // Writes up to out.size() latest records, newest first, and returns how many.
    static int Latest(std::span<FrameTimingRecord> out);
    // Forgets every record (a new platform starts empty).
    static void Clear();

  private:
    static std::array<FrameTimingRecord, kKept> records_;
    static int next_;
    static int count_;
};

}  // namespace Engine

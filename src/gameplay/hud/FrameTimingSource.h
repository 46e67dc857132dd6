#pragma once

// The platform's per-frame timing records (CPU, GPU, main-thread, present-wait and render-thread
// times), for the frame-rate overlay. Devices without such a facility have no source at all.
// Main thread only.

#include <span>

namespace Lumivane::Gameplay::Hud {

struct FrameTiming {
    double cpu_frame_ms = 0.0;
    double gpu_frame_ms = 0.0;
    double main_thread_ms = 0.0;
    double present_wait_ms = 0.0;
    double render_thread_ms = 0.0;
};

class FrameTimingSource {
  public:
    virtual ~FrameTimingSource() = default;

    // Takes this frame's records.
    virtual void Capture() = 0;
    // Writes up to out.size() latest records, newest first, and returns how many.
    virtual int Latest(std::span<FrameTiming> out) = 0;
};

}  // namespace Lumivane::Gameplay::Hud

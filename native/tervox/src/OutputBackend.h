#pragma once

// Where mixed frames go: a sound device, or nowhere until someone asks (offline). A backend calls the
// engine's render function from its own thread (device) or from the caller of Render (offline).
//
// Threads: Open and Close on the control thread.

#include <cstdint>

namespace tervox {

class RenderTarget {
  public:
    // Fills `frames` interleaved stereo frames. Real-time safe.
    virtual void Render(float* out, int frames) noexcept = 0;

  protected:
    ~RenderTarget() = default;
};

class OutputBackend {
  public:
    virtual ~OutputBackend() = default;

    // Opens the output near the requested rate and starts pulling frames from the target. False when
    // there is no output; the reason has been logged.
    virtual bool Open(int sample_rate, RenderTarget& target) = 0;
    // Begins pulling frames; the target is ready for the granted rate by then.
    virtual void Start() {}
    virtual void Close() = 0;

    virtual int SampleRate() const = 0;
    virtual int BlockFrames() const = 0;
    // Seconds from a frame being mixed to it being heard, beyond the block being mixed.
    virtual double PaddingSeconds() const = 0;
};

}  // namespace tervox

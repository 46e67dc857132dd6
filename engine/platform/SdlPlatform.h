#pragma once

// The window platform: an SDL2 window with an OpenGL 3.3 core context and the GL device that
// draws the render pipeline into it. Headless, it uses SDL's "offscreen" video driver, which on
// Mesa gives a real GL context (llvmpipe through EGL) with no display server, so headless frames
// are drawn and can be read back. PollEvents hands raw events to SdlEventFeed and turns window
// events into Application focus, pause and quit, the mouse into MouseInput and fingers into
// TouchInput; Present swaps with the vsync count of Time.
// Screenshots asked for a frame number are taken right after that frame is drawn. A window (not
// a headless run, whose frames must stay reproducible) records every frame's timings in
// FrameTimings, with the GPU's time where the context has timer queries.
// One at a time; main thread only (the GL context is current there).

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IPlatform.h"
#include "engine/math/Vector2.h"

namespace Engine {

class GlDevice;
class GlFrameTimer;
class RenderPipeline;

struct SdlPlatformOptions {
    int width = 1920;
    int height = 1080;
    bool headless = false;
    std::string title = "Lumivane";
};

class SdlPlatform final : public IPlatform {
  public:
    // Throws InvalidOperationException when SDL, the window or the GL 3.3 context cannot be made.
    SdlPlatform(const SdlPlatformOptions& options, RenderPipeline& pipeline);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    void PollEvents() override;
    void BeginInput() override {}
    void Render() override;
    void Present() override;

    struct PendingScreenshot {
        std::int64_t frame;
        std::filesystem::path path;
    };

    // Writes a PNG of the frame whose Time::FrameCount is frame, right after it is drawn.
    void RequestScreenshot(std::int64_t frame, std::filesystem::path path);
    // The screenshots asked for whose frames have not been drawn yet.
    const std::vector<PendingScreenshot>& PendingScreenshots() const { return screenshots_; }
    GlDevice& Device() { return *device_; }
    // The drawable's size in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }

  private:
    void UpdateDrawableSize();
    void RecordTimings(std::chrono::steady_clock::time_point present_start);
    // A point in window coordinates (top-left origin) in screen pixels (bottom-left origin).
    Vector2 WindowToScreen(int x, int y) const;

    RenderPipeline& pipeline_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlDevice> device_;
    // Null when headless.
    std::unique_ptr<GlFrameTimer> frame_timer_;
    std::chrono::steady_clock::time_point frame_start_{};
    double render_ms_ = 0.0;
    double gpu_ms_ = 0.0;
    std::vector<PendingScreenshot> screenshots_;
    int width_ = 0;
    int height_ = 0;
    int swap_interval_ = -1;
};

}  // namespace Engine

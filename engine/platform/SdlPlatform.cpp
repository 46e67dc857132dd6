/*
 * Owns the SDL window, its OpenGL context and the render device, and drives the outer steps of a
 * frame. PollEvents stamps the frame's start and turns SDL events into input and application
 * state, Render draws and saves the screenshots due, and Present swaps the buffers. These must run
 * in that order, because the timings recorded after the swap combine the start from PollEvents
 * with the duration from Render. Positions passed to mouse and touch input are in drawable pixels
 * with y growing upwards.
 */
#include "engine/platform/SdlPlatform.h"

#include <epoxy/gl.h>

#include <optional>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/Application.h"
#include "engine/core/FrameTimings.h"
#include "engine/core/KeyInput.h"
#include "engine/core/MouseInput.h"
#include "engine/core/TouchInput.h"
#include "engine/gl/GlDevice.h"
#include "engine/gl/GlFrameTimer.h"
#include "engine/platform/SdlEventFeed.h"
#include "engine/platform/SdlGravitySensor.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw InvalidOperationException(what + ": " + SDL_GetError());
}

// SDL numbers the middle button before the right one, so buttons are matched by name. Buttons
// other than these three give -1, which PollEvents passes on.
int MouseButtonOf(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return MouseInput::kLeft;
        case SDL_BUTTON_RIGHT:
            return MouseInput::kRight;
        case SDL_BUTTON_MIDDLE:
            return MouseInput::kMiddle;
        default:
            return -1;
    }
}

// Real time since start-up of an event: its arrival when extended tracking asks for it (SDL stamps
// events in milliseconds since its start), else the poll's time.
double TouchTime(Uint32 sdl_timestamp) {
    // SDL's clock and this one start at different moments, so only the event's age is carried
    // over: at 12.0 s, an event stamped 20 ms ago gives 11.98.
    const double now = Time::RealtimeSinceStartup();
    if (!TouchInput::ExtendedTracking())
        return now;
    const Uint32 ticks = SDL_GetTicks();
    // A stamp ahead of the clock counts as age 0, since the unsigned subtraction would otherwise
    // wrap to a huge age.
    const Uint32 age_ms = ticks >= sdl_timestamp ? ticks - sdl_timestamp : 0;
    return now - age_ms / 1000.0;
}

}  // namespace

SdlPlatform::SdlPlatform(const SdlPlatformOptions& options, RenderPipeline& pipeline) : pipeline_(pipeline) {
    // The hint must precede video start-up; "offscreen" needs no display and makes its GL
    // context through EGL, which Mesa serves with llvmpipe.
    if (options.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("Cannot start SDL video");
    // SDL picks the window's pixel format from these attributes, so they must be set before the
    // window is created.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    flags |= options.headless ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("Cannot open the window");
    }
    // The new context is made current on this thread, which the GL work of the device and the
    // timer below relies on.
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("Cannot create an OpenGL 3.3 core context");
    }
    // The destructor does not run when a constructor throws, so each failure from here up releases
    // by hand what was already made, newest first.
    try {
        device_ = std::make_unique<GlDevice>();
    } catch (...) {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    UpdateDrawableSize();
    // The offscreen driver reports no drawable of its own; the window size is the frame size.
    if (options.headless || width_ <= 0 || height_ <= 0) {
        width_ = options.width;
        height_ = options.height;
        Screen::SetSize(width_, height_);
    }
    SdlGravitySensor::AddAvailable();
    // A desktop window always has a pointer; touches come from whatever touchscreens SDL finds.
    MouseInput::SetPresent(true);
    // Only a first answer: PollEvents turns support on when a finger event arrives from a
    // touchscreen not counted here.
    TouchInput::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    Log::Info("Renderer: " + std::string(reinterpret_cast<const char*>(glGetString(GL_RENDERER))) +
              ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    FrameTimings::Clear();
    // A headless run gets no timer, and the null pointer is what makes Render and Present skip all
    // timing.
    if (!options.headless) {
        frame_timer_ = std::make_unique<GlFrameTimer>();
    }
}

SdlPlatform::~SdlPlatform() {
    // GL objects can be released only while their context exists, so the timer and the device go
    // before the context, then the window, then the video subsystem.
    frame_timer_.reset();
    SdlGravitySensor::RemoveAll();
    MouseInput::SetPresent(false);
    TouchInput::SetTouchSupported(false);
    device_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPlatform::UpdateDrawableSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    // A drawable without area, as a minimised window may have, leaves Screen at its last usable
    // size.
    if (width_ > 0 && height_ > 0)
        Screen::SetSize(width_, height_);
    // SDL gives whole hertz, and 0 when the driver does not know.
    SDL_DisplayMode mode{};
    // The index is negative when SDL cannot tell the display; the refresh rate is then reported as
    // 0, like an unknown one.
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        Screen::SetRefreshRate(static_cast<unsigned>(mode.refresh_rate), 1);
    else
        Screen::SetRefreshRate(0, 1);
}

void SdlPlatform::PollEvents() {
    // The frame's work starts here; the frame-rate limit's sleep before it is not counted.
    frame_start_ = std::chrono::steady_clock::now();
    SDL_Event event;
    // Empties the queue, so every event waiting at this point takes effect in this frame, in order
    // of arrival.
    while (SDL_PollEvent(&event) != 0) {
        SdlEventFeed::Dispatch(event);
        if (event.type == SDL_QUIT) {
            Application::Quit();
        } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0 &&
                   (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
            // Escape and Android's back button both count as Back. Repeats of a held key are
            // filtered out above, so one press gives one Back.
            KeyInput::Press(Key::Back);
        } else if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) {
            // Mouse events made up from touches would count a finger twice.
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                // The event's own position is used rather than the pointer's current one, which
                // may have moved since the click.
                const Vector2 position = WindowToScreen(event.button.x, event.button.y);
                if (event.type == SDL_MOUSEBUTTONDOWN)
                    MouseInput::Press(MouseButtonOf(event.button.button), position);
                else
                    MouseInput::Release(MouseButtonOf(event.button.button), position);
            }
        } else if (event.type == SDL_MOUSEMOTION) {
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                MouseInput::Move(WindowToScreen(event.motion.x, event.motion.y));
        } else if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
                   event.type == SDL_FINGERUP) {
            // Touches made up from the mouse would count the mouse twice.
            const SDL_TouchFingerEvent& finger = event.tfinger;
            if (finger.touchId != SDL_MOUSE_TOUCHID) {
                TouchInput::SetTouchSupported(true);
                // Fingers arrive as fractions of the window from its top-left corner.
                const Vector2 position{finger.x * static_cast<float>(width_),
                                       (1.0f - finger.y) * static_cast<float>(height_)};
                // One id per finger of one device.
                const std::int64_t source = static_cast<std::int64_t>(finger.touchId) * 1024 +
                                            static_cast<std::int64_t>(finger.fingerId);
                const double time = TouchTime(finger.timestamp);
                if (event.type == SDL_FINGERDOWN)
                    TouchInput::FingerDown(source, position, time);
                else if (event.type == SDL_FINGERMOTION)
                    TouchInput::FingerMove(source, position, time);
                else
                    TouchInput::FingerUp(source, position, time);
            }
        } else if (event.type == SDL_WINDOWEVENT) {
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocused(false);
                    break;
                // Pausing follows minimising alone; a window that merely loses focus keeps running
                // unfocused.
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    Application::SetPaused(false);
                    break;
                // This event follows size changes made by the program as well as by the user,
                // whereas SDL's resized event covers only the latter.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateDrawableSize();
                    break;
                default:
                    break;
            }
        }
    }
}

// Scales window points to drawable pixels and flips y. With an 800 × 600 window over a 1600 × 1200
// drawable, the point (100, 50) becomes (200, 1100).
Vector2 SdlPlatform::WindowToScreen(int x, int y) const {
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    // The offscreen driver may report no size; then window points are pixels.
    const float scale_x =
        window_width > 0 ? static_cast<float>(width_) / static_cast<float>(window_width) : 1.0f;
    const float scale_y =
        window_height > 0 ? static_cast<float>(height_) / static_cast<float>(window_height) : 1.0f;
    return {static_cast<float>(x) * scale_x, static_cast<float>(height_) - static_cast<float>(y) * scale_y};
}

void SdlPlatform::Render() {
    const auto render_start = std::chrono::steady_clock::now();
    if (frame_timer_ != nullptr) {
        frame_timer_->Begin();
    }
    device_->RenderFrame(pipeline_);
    if (frame_timer_ != nullptr) {
        frame_timer_->End();
        // Taken right after the drawing calls return, so it covers issuing them and leaves out the
        // screenshots below. The GPU may still be working.
        render_ms_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - render_start)
                .count();
    }
    // Saving happens before Present, as a swap leaves the back buffer's content undefined.
    for (std::size_t i = 0; i < screenshots_.size();) {
        if (screenshots_[i].frame == Time::FrameCount()) {
            device_->SaveScreenshot(screenshots_[i].path, nullptr, width_, height_);
            Log::Info("Screenshot written to " + screenshots_[i].path.string());
            // The next request slides into this slot, so the index stays and several requests for
            // one frame are all served.
            screenshots_.erase(screenshots_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void SdlPlatform::Present() {
    if (Time::VSyncCount() != swap_interval_) {
        // The wished value is stored even if the driver refuses it, so a refusal is not retried
        // every frame.
        swap_interval_ = Time::VSyncCount();
        // Intervals above 1 are not offered everywhere; 1 is the closest that is.
        if (SDL_GL_SetSwapInterval(swap_interval_) != 0 && swap_interval_ > 1)
            SDL_GL_SetSwapInterval(1);
    }
    // Read after the interval change, so that only the swap itself counts as waiting.
    const auto present_start = std::chrono::steady_clock::now();
    SDL_GL_SwapWindow(window_);
    if (frame_timer_ != nullptr) {
        RecordTimings(present_start);
    }
}

// Called only when the frame timer exists. If the swap starts 6 ms after the frame's start and
// returns at 16 ms, the main thread gets 6, the wait 10 and the whole frame 16.
void SdlPlatform::RecordTimings(std::chrono::steady_clock::time_point present_start) {
    using Milliseconds = std::chrono::duration<double, std::milli>;
    const auto now = std::chrono::steady_clock::now();
    // The GPU's result may not be ready yet; until a new one arrives the last value is repeated,
    // so it can belong to an earlier frame.
    if (const std::optional<double> gpu = frame_timer_->TakeResult()) {
        gpu_ms_ = *gpu;
    }
    FrameTimingRecord record;
    record.cpu_frame_ms = Milliseconds(now - frame_start_).count();
    record.main_thread_ms = Milliseconds(present_start - frame_start_).count();
    record.present_wait_ms = Milliseconds(now - present_start).count();
    // One thread draws here: the render share is the time spent issuing the frame's drawing.
    record.render_thread_ms = render_ms_;
    record.gpu_frame_ms = gpu_ms_;
    FrameTimings::Record(record);
}

// Render compares the frame number for equality, so the request must be made before that frame is
// drawn.
void SdlPlatform::RequestScreenshot(std::int64_t frame, std::filesystem::path path) {
    screenshots_.push_back({frame, std::move(path)});
}

}  // namespace Engine

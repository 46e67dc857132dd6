/*
 * Turns SDL window, finger and mouse events into posted pointer changes. FeedEvent filters the
 * events and scales positions to pixels; Change then works out the time, finds or assigns the
 * pointer number and posts the result. One mutex guards the sizes, the tracked pointers and the
 * last time. PointerOf and Change do not lock it themselves, so their caller must hold it.
 */
#include "input/desktop_proxy/DesktopTouchProxy.h"

#include <algorithm>

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_timer.h>
#include <SDL2/SDL_touch.h>
#include <SDL2/SDL_video.h>

#include "input/proxy/SystemClock.h"

namespace Halvoric::Input::Engine::Android {

namespace {

// Pixels per window unit: 2880 pixels across 1440 units give 2. A window size of zero or less
// gives 1, which avoids dividing by zero.
float Scale(int pixels, int units) {
    return units > 0 ? static_cast<float>(pixels) / static_cast<float>(units) : 1.0f;
}

}  // namespace

DesktopTouchProxy::DesktopTouchProxy(int pixel_width,
                                     int pixel_height,
                                     int window_width,
                                     int window_height,
                                     bool mouse_as_finger)
    : width_(pixel_width),
      height_(pixel_height),
      mouse_scale_x_(Scale(pixel_width, window_width)),
      mouse_scale_y_(Scale(pixel_height, window_height)),
      mouse_as_finger_(mouse_as_finger) {
    // Room for 16 pointers up front; more still fit, at the cost of a reallocation.
    tracked_.reserve(16);
}

void DesktopTouchProxy::SetScreenSize(int pixel_width,
                                      int pixel_height,
                                      int window_width,
                                      int window_height) {
    std::lock_guard lock(mutex_);
    width_ = pixel_width;
    height_ = pixel_height;
    mouse_scale_x_ = Scale(pixel_width, window_width);
    mouse_scale_y_ = Scale(pixel_height, window_height);
}

void DesktopTouchProxy::Deactivate() {
    QueuedTouchProxy::Deactivate();
    std::lock_guard lock(mutex_);
    // A finger held down across a deactivation loses its entry, so its later moves and its lift
    // are dropped until it goes down again.
    tracked_.clear();
    ForgetPointers();
}

void DesktopTouchProxy::FeedEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The event gives the window's size; its drawable's comes from the window itself.
                int pixel_width = event.window.data1;
                int pixel_height = event.window.data2;
                // If no window has this id, the pixel size stays equal to the window size, and
                // mouse positions are then not scaled.
                if (SDL_Window* window = SDL_GetWindowFromID(event.window.windowID))
                    SDL_GL_GetDrawableSize(window, &pixel_width, &pixel_height);
                // SetScreenSize locks mutex_ itself. A std::mutex must not be locked twice by the
                // same thread, so this branch takes no lock of its own.
                SetScreenSize(pixel_width, pixel_height, event.window.data1, event.window.data2);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && IsActive()) {
                std::lock_guard lock(mutex_);
                // One CancelAll covers all tracked pointers, so it is posted once, and only if
                // something is down.
                if (!tracked_.empty()) {
                    last_time_ms_ = std::max(SystemClock::UptimeMillis(), last_time_ms_);
                    Post(last_time_ms_, 0, PointerChange::CancelAll, std::nullopt);
                }
                // With the entries gone, a finger still resting on the screen stays silent after
                // the cancel until its next down.
                tracked_.clear();
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& finger = event.tfinger;
            if (finger.touchId == SDL_MOUSE_TOUCHID)
                return;
            const PointerChange change = event.type == SDL_FINGERDOWN ? PointerChange::Down
                                         : event.type == SDL_FINGERUP ? PointerChange::Up
                                                                      : PointerChange::Move;
            std::lock_guard lock(mutex_);
            // Fractions of the window become pixels: x 0.25 on a width of 1920 is 480.
            Change(finger.timestamp, Source{false, finger.touchId, finger.fingerId}, change,
                   Position{finger.x * static_cast<float>(width_), finger.y * static_cast<float>(height_)});
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& button = event.button;
            if (!mouse_as_finger_ || button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT)
                return;
            std::lock_guard lock(mutex_);
            // Button and motion events use this same Source, so the mouse is one pointer at most.
            // The mouse field keeps it apart from a finger whose ids are also 0.
            Change(button.timestamp, Source{true, 0, 0},
                   event.type == SDL_MOUSEBUTTONDOWN ? PointerChange::Down : PointerChange::Up,
                   Position{static_cast<float>(button.x) * mouse_scale_x_,
                            static_cast<float>(button.y) * mouse_scale_y_});
            return;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& motion = event.motion;
            if (!mouse_as_finger_ || motion.which == SDL_TOUCH_MOUSEID)
                return;
            std::lock_guard lock(mutex_);
            Change(motion.timestamp, Source{true, 0, 0}, PointerChange::Move,
                   Position{static_cast<float>(motion.x) * mouse_scale_x_,
                            static_cast<float>(motion.y) * mouse_scale_y_});
            return;
        }
        default:
            return;
    }
}

std::optional<std::int32_t> DesktopTouchProxy::PointerOf(const Source& source) const {
    const auto found =
        std::find_if(tracked_.begin(), tracked_.end(), [&](const Tracked& t) { return t.source == source; });
    if (found == tracked_.end())
        return std::nullopt;
    return found->pointer;
}

void DesktopTouchProxy::Change(std::uint32_t sdl_timestamp,
                               const Source& source,
                               PointerChange change,
                               Position position) {
    if (!IsActive())
        return;
    // SDL stamps events in its own milliseconds; carry the event's age over to the uptime clock.
    const std::uint32_t ticks = SDL_GetTicks();
    // With ticks 5000 and a stamp of 4990 the age is 10, so at uptime 90000 the event is dated
    // 89990. A stamp ahead of the ticks counts as age 0, because the unsigned subtraction would
    // wrap to a huge number.
    const std::int64_t age_ms = ticks >= sdl_timestamp ? static_cast<std::int64_t>(ticks - sdl_timestamp) : 0;
    // The last posted time is the lower bound: after an event at 89995, one dated 89990 is raised
    // to 89995.
    const std::int64_t time_ms = std::max(SystemClock::UptimeMillis() - age_ms, last_time_ms_);
    last_time_ms_ = time_ms;

    std::optional<std::int32_t> pointer = PointerOf(source);
    if (change == PointerChange::Down) {
        // A repeated down from a tracked source keeps its pointer number and is posted again,
        // without a second entry.
        if (!pointer) {
            pointer = FreePointerId();
            tracked_.push_back(Tracked{source, *pointer});
        }
    } else if (!pointer) {
        return;  // A move or lift of something that never went down here, such as a hovering mouse.
    }
    Post(time_ms, *pointer, change, position);
    // The lift ends the tracking, so the next down of this source is assigned a pointer number
    // afresh.
    if (change == PointerChange::Up)
        std::erase_if(tracked_, [&](const Tracked& t) { return t.source == source; });
}

}  // namespace Halvoric::Input::Engine::Android

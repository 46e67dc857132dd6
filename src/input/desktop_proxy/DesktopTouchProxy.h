#pragma once

// The touch proxy of the desktop build: SDL finger events and the mouse (its left button, as one
// more pointer) become the platform touch events the touch handler expects, with positions in
// drawable pixels from the window's top-left corner and times on the uptime clock. On a HiDPI
// display the drawable has more pixels than the window has units for its mouse events, so mouse
// positions are scaled by the one over the other. SDL's synthetic events
// (mouse events made from touches, touches made from the mouse) are ignored so nothing counts
// twice. Losing the window focus cancels every pointer down. Events arriving while the proxy is
// inactive are dropped.
// Threads: FeedEvent and SetScreenSize from any thread (the platform layer calls FeedEvent from
// its event loop); deliveries run on the proxy's own thread.

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include <SDL2/SDL_events.h>

#include "input/proxy/QueuedTouchProxy.h"

namespace Halvoric::Input::Engine::Android {

class DesktopTouchProxy : public QueuedTouchProxy {
  public:
    // The drawable's size in pixels, which finger positions (fractions of the window) scale by, and
    // the window's size in the units of mouse events. Without mouse_as_finger the mouse is left to
    // whoever reads it from the engine (the mouse judge).
    DesktopTouchProxy(int pixel_width,
                      int pixel_height,
                      int window_width,
                      int window_height,
                      bool mouse_as_finger = true);

    void SetScreenSize(int pixel_width, int pixel_height, int window_width, int window_height);
    void FeedEvent(const SDL_Event& event);

    void Deactivate() override;

  private:
    // The pointer of one SDL finger, or of the mouse.
    struct Source {
        bool mouse;
        SDL_TouchID touch;
        SDL_FingerID finger;
        bool operator==(const Source&) const = default;
    };
    struct Tracked {
        Source source;
        std::int32_t pointer;
    };

    std::optional<std::int32_t> PointerOf(const Source& source) const;
    void Change(std::uint32_t sdl_timestamp, const Source& source, PointerChange change, Position position);

    std::mutex mutex_;
    int width_;
    int height_;
    float mouse_scale_x_ = 1.0f;
    float mouse_scale_y_ = 1.0f;
    bool mouse_as_finger_;
    std::vector<Tracked> tracked_;
    std::int64_t last_time_ms_ = 0;  // Times never step back, so the queue keeps SDL's order.
};

}  // namespace Halvoric::Input::Engine::Android

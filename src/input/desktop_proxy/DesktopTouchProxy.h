#pragma once

// The touch proxy of the desktop build: SDL finger events and the mouse (its left button, as one
// more pointer) become the platform touch events the touch handler expects, with positions in
// pixels from the window's top-left corner and times on the uptime clock. SDL's synthetic events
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
    // The window's size in pixels, which finger positions (fractions of the window) scale by. Without
    // mouse_as_finger the mouse is left to whoever reads it from the engine (the mouse judge).
    DesktopTouchProxy(int width, int height, bool mouse_as_finger = true)
        : width_(width), height_(height), mouse_as_finger_(mouse_as_finger) {
        tracked_.reserve(16);
    }

    void SetScreenSize(int width, int height);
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
    bool mouse_as_finger_;
    std::vector<Tracked> tracked_;
    std::int64_t last_time_ms_ = 0;  // Times never step back, so the queue keeps SDL's order.
};

}  // namespace Halvoric::Input::Engine::Android

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "input/desktop_proxy/DesktopTouchProxy.h"
#include "input/proxy/AndroidInputProxy.h"
#include "input/proxy/SystemClock.h"

namespace Halvoric::Input::Engine::Android {
namespace {

struct Delivered {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> lines;
    std::vector<std::int64_t> times;
};

Delivered& TheDelivered() {
    static Delivered delivered;
    return delivered;
}

void Record(std::int32_t id, std::int32_t action, std::int64_t time, float x, float y, float, float) {
    Delivered& d = TheDelivered();
    std::lock_guard lock(d.mutex);
    d.lines.push_back(action == -2 ? "end"
                                   : std::to_string(id) + " " + std::to_string(action) + " " +
                                         std::to_string(static_cast<int>(x)) + "," +
                                         std::to_string(static_cast<int>(y)));
    d.times.push_back(time);
    d.changed.notify_all();
}

SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = touch;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Button(Uint32 type, Uint32 which, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.button.type = type;
    event.button.timestamp = SDL_GetTicks();
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(Uint32 which, int x, int y) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.timestamp = SDL_GetTicks();
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// Fingers and the left mouse button become pointers 0, 1, ... with the platform's action codes,
// every pointer down is reported with each event, positions are window pixels, SDL's synthetic
// events are ignored, a hovering mouse reports nothing and losing the focus cancels what is down at
// its last position. Times are on the uptime clock and never step back.
TEST(DesktopTouchProxyTest, SdlEventsBecomeTouchEvents) {
    DesktopTouchProxy proxy(1000, 500, 1000, 500);
    AndroidInputProxy_RegisterCallback(proxy.GetId(), &Record);
    const std::int64_t before = SystemClock::UptimeMillis();
    proxy.FeedEvent(Finger(SDL_FINGERDOWN, 1, 10, 0.5F, 0.5F));  // Inactive: dropped.
    proxy.Activate();

    proxy.FeedEvent(Motion(0, 5, 5));
    proxy.FeedEvent(Finger(SDL_FINGERDOWN, 1, 10, 0.1F, 0.2F));
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT, 1, 1));
    proxy.FeedEvent(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.9F, 0.9F));
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_RIGHT, 1, 1));
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 300, 200));
    proxy.FeedEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 2000, 1000));
    proxy.FeedEvent(Finger(SDL_FINGERMOTION, 1, 10, 0.1F, 0.2F));
    proxy.FeedEvent(Finger(SDL_FINGERUP, 1, 10, 0.15F, 0.2F));
    proxy.FeedEvent(Motion(SDL_TOUCH_MOUSEID, 9, 9));
    proxy.FeedEvent(Motion(0, 310, 210));
    proxy.FeedEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 320, 220));

    Delivered& d = TheDelivered();
    std::unique_lock lock(d.mutex);
    d.changed.wait_for(lock, std::chrono::seconds(5), [&] { return d.lines.size() >= 15; });
    EXPECT_EQ(d.lines,
              (std::vector<std::string>{"0 0 100,100", "end", "0 2 100,100", "1 5 300,200", "end",
                                        "0 2 200,200", "1 2 300,200", "end", "0 6 300,200", "1 2 300,200",
                                        "end", "1 2 310,210", "end", "1 3 310,210", "end"}));
    ASSERT_FALSE(d.times.empty());
    EXPECT_GE(d.times.front(), before - 1);
    for (std::size_t i = 1; i < d.times.size(); ++i)
        EXPECT_GE(d.times[i], d.times[i - 1]);
    lock.unlock();
    proxy.Deactivate();
}

// A proxy that leaves the mouse to the mouse judge reports fingers only.
TEST(DesktopTouchProxyTest, MouseCanBeLeftOut) {
    DesktopTouchProxy proxy(1000, 500, 1000, 500, false);
    AndroidInputProxy_RegisterCallback(proxy.GetId(), &Record);
    Delivered& d = TheDelivered();
    {
        std::lock_guard lock(d.mutex);
        d.lines.clear();
    }
    proxy.Activate();
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 300, 200));
    proxy.FeedEvent(Motion(0, 310, 210));
    proxy.FeedEvent(Finger(SDL_FINGERDOWN, 1, 10, 0.1F, 0.2F));
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 320, 220));
    proxy.FeedEvent(Finger(SDL_FINGERUP, 1, 10, 0.1F, 0.2F));

    std::unique_lock lock(d.mutex);
    d.changed.wait_for(lock, std::chrono::seconds(5), [&] { return d.lines.size() >= 4; });
    EXPECT_EQ(d.lines, (std::vector<std::string>{"0 0 100,100", "end", "0 1 100,100", "end"}));
    lock.unlock();
    proxy.Deactivate();
}

// On a HiDPI display (a drawable of twice the window's units) fingers and the mouse land on the
// same drawable pixels as on any other; a window without a drawable of its own scales by 1.
TEST(DesktopTouchProxyTest, PositionsAreDrawablePixelsOnHiDpi) {
    Delivered& d = TheDelivered();
    {
        std::lock_guard lock(d.mutex);
        d.lines.clear();
    }
    DesktopTouchProxy proxy(1600, 1000, 800, 500);
    AndroidInputProxy_RegisterCallback(proxy.GetId(), &Record);
    proxy.Activate();
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONDOWN, 0, SDL_BUTTON_LEFT, 300, 200));
    proxy.FeedEvent(Finger(SDL_FINGERDOWN, 1, 10, 0.25F, 0.5F));
    proxy.FeedEvent(Button(SDL_MOUSEBUTTONUP, 0, SDL_BUTTON_LEFT, 310, 210));
    proxy.FeedEvent(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 500));
    proxy.FeedEvent(Finger(SDL_FINGERMOTION, 1, 10, 0.5F, 0.5F));

    std::unique_lock lock(d.mutex);
    d.changed.wait_for(lock, std::chrono::seconds(5), [&] { return d.lines.size() >= 10; });
    EXPECT_EQ(d.lines, (std::vector<std::string>{"0 0 600,400", "end", "0 2 600,400", "1 5 400,500", "end",
                                                 "0 6 620,420", "1 2 400,500", "end", "1 2 400,250", "end"}));
    lock.unlock();
    proxy.Deactivate();
}

}  // namespace
}  // namespace Halvoric::Input::Engine::Android

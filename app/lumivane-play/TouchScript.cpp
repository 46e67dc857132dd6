/*
 * Reads a text script of touches and replays it through the input library's scripted proxy in step
 * with chart time. Read checks the lines and sorts them by time; the constructor freezes the input
 * clock and registers the proxy, which has to happen before the touch handler looks it up.
 * DeliverUpTo then hands over the events that have fallen due and blocks until OnBatch has counted
 * them in, so the frame that follows can judge them. The destructor undoes the subscription, the
 * registration and the freeze.
 */
#include "app/lumivane-play/TouchScript.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "engine/base/Exceptions.h"
#include "input/core/InputHandler.h"
#include "input/engine/android/AndroidTouchHandler.h"
#include "input/engine/extension/TouchInputSource.h"
#include "input/proxy/ScriptedTouchProxy.h"
#include "input/proxy/SystemClock.h"
#include "input/proxy/TouchProxyClasses.h"

namespace Lumivane::App {

namespace {

using Halvoric::Input::InputBatchHandler;
using Halvoric::Input::Engine::Android::AndroidTouchHandler;
using Halvoric::Input::Engine::Android::ScriptedTouchAction;
using Halvoric::Input::Engine::Android::ScriptedTouchProxy;
using Halvoric::Input::Engine::Android::SystemClock;
using Halvoric::Input::Engine::Android::TouchProxyClasses;
using Halvoric::Input::Engine::Extension::TouchInputSource;

// A delivery that has not arrived by then is reported rather than waited for forever.
constexpr auto kDeliveryTimeout = std::chrono::seconds(5);

}  // namespace

std::vector<TouchEvent> TouchScript::Read(std::istream& in) {
    std::vector<TouchEvent> events;
    std::set<int> down;
    std::string line;
    // Blank and comment lines are counted too, so the number in an error message matches the
    // script.
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream fields(line);
        std::string first;
        if (!(fields >> first) || first.front() == '#') {
            continue;
        }
        // The first word was taken only to spot blank and comment lines. The text is set again to
        // parse from the start, and clear drops the end-of-stream state that a one-word line
        // leaves behind.
        fields.str(line);
        fields.clear();
        TouchEvent event;
        std::string kind;
        std::string rest;
        if (!(fields >> event.time_ms >> event.pointer >> kind >> event.x >> event.y) || (fields >> rest)) {
            throw Engine::FormatException("touch script line " + std::to_string(number) +
                                          ": expected TIME_MS POINTER down|move|up X Y");
        }
        if (kind == "down") {
            event.kind = TouchEvent::Kind::Down;
            down.insert(event.pointer);
        } else if (kind == "move" || kind == "up") {
            // Checked in the order of the lines, before sorting, so a pointer's down has to stand
            // above its moves and its up in the script.
            if (!down.contains(event.pointer)) {
                throw Engine::FormatException("touch script line " + std::to_string(number) + ": pointer " +
                                              std::to_string(event.pointer) + " is not down");
            }
            event.kind = kind == "move" ? TouchEvent::Kind::Move : TouchEvent::Kind::Up;
            if (kind == "up") {
                down.erase(event.pointer);
            }
        } else {
            throw Engine::FormatException("touch script line " + std::to_string(number) +
                                          ": unknown action \"" + kind + "\"");
        }
        events.push_back(event);
    }
    // Stable, so events of the same time keep their script order; a down and an up both at 1000 ms
    // must not swap.
    std::stable_sort(events.begin(), events.end(),
                     [](const TouchEvent& a, const TouchEvent& b) { return a.time_ms < b.time_ms; });
    return events;
}

TouchScript::TouchScript(std::vector<TouchEvent> events, Engine::Vector2 screen_pixels)
    : events_(std::move(events)),
      screen_pixels_(screen_pixels),
      frozen_ms_(SystemClock::UptimeMillis()),
      proxy_(std::make_shared<ScriptedTouchProxy>()) {
    SystemClock::Freeze(frozen_ms_);
    // The factory returns the one proxy this object holds, so actions enqueued here reach whoever
    // asked for the class.
    TouchProxyClasses::Register(AndroidTouchHandler::kClassPath, [proxy = proxy_] { return proxy; });
}

TouchScript::~TouchScript() {
    if (subscribed_) {
        if (Halvoric::Input::InputHandler* handler = TouchInputSource::Handler()) {
            handler->RemoveOnBatch(InputBatchHandler::Bind<&TouchScript::OnBatch>(this));
        }
    }
    TouchProxyClasses::Unregister(AndroidTouchHandler::kClassPath);
    SystemClock::Unfreeze();
}

void TouchScript::OnBatch(Halvoric::Input::InputHandler*, double) {
    batches_.fetch_add(1);
}

void TouchScript::DeliverUpTo(int now_ms) {
    Halvoric::Input::InputHandler* handler = TouchInputSource::Handler();
    // Without a handler nothing is consumed: the due events stay queued for a later call.
    if (handler == nullptr) {
        return;
    }
    if (!subscribed_) {
        handler->AddOnBatch(InputBatchHandler::Bind<&TouchScript::OnBatch>(this));
        subscribed_ = true;
    }
    std::vector<ScriptedTouchAction> actions;
    for (; next_ < events_.size() && events_[next_].time_ms <= now_ms; ++next_) {
        const TouchEvent& event = events_[next_];
        // Stamped as long before the standing clock as the event lies before this frame.
        const std::int64_t at = -static_cast<std::int64_t>(now_ms - event.time_ms);
        const float x = event.x;
        // Flips the vertical axis: on a screen 1080 pixels high, 300 becomes 780.
        const float y = screen_pixels_.y - event.y;
        switch (event.kind) {
            case TouchEvent::Kind::Down:
                actions.push_back(ScriptedTouchAction::Down(at, event.pointer, x, y));
                break;
            case TouchEvent::Kind::Move:
                actions.push_back(ScriptedTouchAction::Move(at, event.pointer, x, y));
                break;
            case TouchEvent::Kind::Up:
                actions.push_back(ScriptedTouchAction::Up(at, event.pointer, x, y));
                break;
        }
    }
    if (actions.empty()) {
        return;
    }
    // Both counters run over the whole script and are not reset. After 3 actions and then 2 more,
    // the second wait lasts until 5 batches have been counted, which relies on each action raising
    // at least one batch.
    sent_ += static_cast<std::int64_t>(actions.size());
    proxy_->Enqueue(std::move(actions));
    // Measured on the steady clock, which goes on running while the input clock is frozen.
    const auto deadline = std::chrono::steady_clock::now() + kDeliveryTimeout;
    while (batches_.load() < sent_) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw Engine::InvalidOperationException("touch events were not delivered");
        }
        std::this_thread::yield();
    }
}

}  // namespace Lumivane::App

#pragma once

// A scripted play's touches for lumivane-play: one event a line, "TIME_MS POINTER down|move|up X Y",
// TIME_MS in chart time, X and Y in screen pixels from the bottom left; blank lines and lines
// starting with '#' are skipped. The replay feeds the events through the scripted touch proxy: each
// one is delivered at the first frame at or after its time, stamped that much earlier than the
// handler's now (the uptime clock stands still during the replay), so judged times are the
// script's whatever the frame step. Main thread only; the proxy delivers on its own thread.

#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace Halvoric::Input {
class InputHandler;
namespace Engine::Android {
class ScriptedTouchProxy;
}
}  // namespace Halvoric::Input

namespace Lumivane::App {

struct TouchEvent {
    enum class Kind { Down, Move, Up };

    int time_ms = 0;
    int pointer = 0;
    Kind kind = Kind::Down;
    float x = 0.0f;
    float y = 0.0f;
};

class TouchScript {
  public:
    // Throws FormatException naming the line of the first bad event.
    static std::vector<TouchEvent> Read(std::istream& in);

    // Registers the scripted proxy as the touch proxy class and stops the uptime clock; call before
    // the touch judge attaches.
    TouchScript(std::vector<TouchEvent> events, Engine::Vector2 screen_pixels);
    // Unregisters the proxy class and lets the clock run again.
    ~TouchScript();
    TouchScript(const TouchScript&) = delete;
    TouchScript& operator=(const TouchScript&) = delete;

    // Delivers every event due by chart time now_ms and waits until the handler has received them.
    void DeliverUpTo(int now_ms);

  private:
    void OnBatch(Halvoric::Input::InputHandler* handler, double time);

    std::vector<TouchEvent> events_;  // Ordered by time; ties keep their script order.
    std::size_t next_ = 0;
    Engine::Vector2 screen_pixels_;
    std::int64_t frozen_ms_;
    std::shared_ptr<Halvoric::Input::Engine::Android::ScriptedTouchProxy> proxy_;
    std::atomic<std::int64_t> batches_{0};
    std::int64_t sent_ = 0;
    bool subscribed_ = false;
};

}  // namespace Lumivane::App

#pragma once

// A general-purpose consumer of every handler of one manager: it records each pointer change as an
// InputEvent and keeps the latest frame of every active pointer. The frame callback may run on any
// input thread; it, Activate's clearing and both enumerations share one reentrant lock, which is
// held while the enumeration callbacks run. Activate and Deactivate on the main thread. The
// manager must outlive the consumer, and the consumer must be deactivated before it dies.

#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "input/core/InputEvent.h"
#include "input/core/InputManager.h"

namespace Halvoric::Input {

class SimpleInputConsumer {
  public:
    explicit SimpleInputConsumer(const InputManager& manager) : manager_(manager) {}
    SimpleInputConsumer(const SimpleInputConsumer&) = delete;
    SimpleInputConsumer& operator=(const SimpleInputConsumer&) = delete;

    // Clears the recorded events and subscribes to every handler (activating those without
    // subscribers).
    void Activate();
    // Unsubscribes from every handler; the active-pointer table stays.
    void Deactivate();

    // Hands over the recorded events in arrival order, then clears them. When the callback fails,
    // the failure propagates and the events stay.
    void EnumerateEvents(const std::function<void(const InputEvent&)>& callback);
    // Calls back with every active pointer and its latest frame, in no defined order.
    void EnumerateActiveIdentifiers(
        const std::function<void(const InputIdentifier&, const InputFrame&)>& callback);

  protected:
    void OnInput(InputIdentifier identifier, InputFrame frame);

  private:
    InputFrameHandler Callback() { return InputFrameHandler::Bind<&SimpleInputConsumer::OnInput>(this); }

    const InputManager& manager_;
    std::recursive_mutex mutex_;
    std::unordered_map<InputIdentifier, InputFrame> active_;
    std::vector<InputEvent> events_;
};

}  // namespace Halvoric::Input

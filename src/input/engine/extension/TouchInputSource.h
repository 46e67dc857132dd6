#pragma once

// Where the game finds its touch handler and how it measures a touch's input delay. The shared
// manager is created on first use with the touch handler registered; when that handler cannot
// start, Handler is null and touch input is unavailable. Main thread only, except GetInputDelay.

#include <cstdint>
#include <typeinfo>

#include "input/core/InputHandler.h"
#include "input/core/InputManager.h"

namespace Halvoric::Input::Engine::Extension {

class TouchInputSource {
  public:
    // The type of the touch handler: AndroidTouchHandler.
    static const std::type_info& HandlerType();
    static InputManager& Manager();
    // The manager's handler of exactly HandlerType, or null when it could not start.
    static InputHandler* Handler();
    // Whole milliseconds from a frame's time to the handler's now (both seconds): the difference in
    // single precision, rounded half to even, 0 when negative or not a number, clamped to the int
    // range. Any thread.
    static int GetInputDelay(double event_time, double handler_now);
    // Drops the shared manager and its handlers; before the first scene loads and between tests.
    static void ResetStatics();
    // Changes each time the shared manager is dropped, so a consumer that kept a handler can tell
    // that it is gone even when a new one sits at the same address.
    static std::uint64_t Generation() { return generation_; }

  private:
    static inline std::uint64_t generation_ = 0;
};

}  // namespace Halvoric::Input::Engine::Extension

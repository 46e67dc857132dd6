#pragma once

// Stands in for the platform's touch proxy object: it has an id under which its handler registers
// a callback (AndroidInputProxy_RegisterCallback) and, while active, delivers every pointer of
// every touch event to that callback on the proxy's own thread, each batch ended by action -2.
// Activate and Deactivate on the main thread; Deactivate returns once no delivery runs any more
// (unless called from the delivering thread itself), and none follows until the next Activate.

#include <cstdint>

namespace Halvoric::Input::Engine::Android {

class TouchProxy {
  public:
    virtual ~TouchProxy() = default;
    TouchProxy(const TouchProxy&) = delete;
    TouchProxy& operator=(const TouchProxy&) = delete;

    virtual std::int32_t GetId() const = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;

  protected:
    TouchProxy() = default;
};

}  // namespace Halvoric::Input::Engine::Android

#include "input/engine/extension/TouchInputSource.h"

#include <cmath>
#include <limits>
#include <memory>

#include "input/engine/android/AndroidTouchHandler.h"

namespace Halvoric::Input::Engine::Extension {
namespace {

std::unique_ptr<InputManager>& SharedManager() {
    static std::unique_ptr<InputManager> manager;
    return manager;
}

}  // namespace

const std::type_info& TouchInputSource::HandlerType() {
    return typeid(Android::AndroidTouchHandler);
}

InputManager& TouchInputSource::Manager() {
    std::unique_ptr<InputManager>& manager = SharedManager();
    if (!manager) {
        if (!InputManager::HandlerRegistries().Contains(HandlerType()))
            InputManager::HandlerRegistries().Add<Android::AndroidTouchHandler>();
        manager = std::make_unique<InputManager>();
    }
    return *manager;
}

InputHandler* TouchInputSource::Handler() {
    InputHandler* found = nullptr;
    Manager().EnumerateHandlers([&](InputHandler& handler) {
        if (typeid(handler) == HandlerType())
            found = &handler;
    });
    return found;
}

int TouchInputSource::GetInputDelay(double event_time, double handler_now) {
    constexpr double kMax = std::numeric_limits<int>::max();
    const double difference_ms = (handler_now - event_time) * 1000.0;
    // Negative, zero and NaN differences; out-of-range ones clamp before any narrowing.
    if (!(difference_ms > 0.0))
        return 0;
    if (difference_ms >= kMax)
        return std::numeric_limits<int>::max();
    // The narrowing to float is part of the result: 12.4999... ms becomes 12.5 and rounds to 12.
    const double rounded = std::nearbyint(static_cast<double>(static_cast<float>(difference_ms)));
    if (rounded >= kMax)
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

void TouchInputSource::ResetStatics() {
    SharedManager().reset();
    ++generation_;
}

}  // namespace Halvoric::Input::Engine::Extension

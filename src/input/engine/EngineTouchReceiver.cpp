/*
 * Passes the engine's changed touches to the handler once per update and closes them with a single
 * Batch call. Once EngineTouchHandler has cleared handler_, Update does nothing.
 */
#include "input/engine/EngineTouchReceiver.h"

#include "engine/base/Time.h"
#include "engine/core/TouchInput.h"
#include "input/engine/EngineTouchHandler.h"

namespace Halvoric::Input::Engine {

void EngineTouchReceiver::OnEnable() {
    ::Engine::TouchInput::SetExtendedTracking(true);
}

void EngineTouchReceiver::OnDisable() {
    ::Engine::TouchInput::SetExtendedTracking(false);
}

void EngineTouchReceiver::Update() {
    if (handler_ == nullptr)
        return;
    const double now = ::Engine::Time::RealtimeSinceStartup();
    using ::Engine::TouchPhase;
    for (const ::Engine::Touch& touch : ::Engine::TouchInput::Touches()) {
        if (touch.phase == TouchPhase::Stationary)
            continue;
        const double time = touch.phase == TouchPhase::Began ? touch.start_time : touch.time;
        // A lift or cancel also feeds its position first, so subscribers get the final place
        // before the null frame ends the pointer.
        handler_->Feed(0, touch.finger_id,
                       InputFrame(time, InputVector(touch.position.x, touch.position.y, 0.0F, 0.0F)));
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
            handler_->Feed(0, touch.finger_id, InputFrame(time));
    }
    // Batch is called even when no touch changed, so the handler gets one per update.
    handler_->Batch(now);
}

}  // namespace Halvoric::Input::Engine

#include "input/core/InputHandler.h"

namespace Halvoric::Input {

void InputHandler::AddOnInput(const InputFrameHandler& callback) {
    // The callback goes in before the activation: a proxy may deliver at once, on its own thread,
    // and those first frames must not meet an empty list.
    const bool first = on_input_.Empty();
    on_input_.Add(callback);
    if (!first)
        return;
    try {
        Activate();
    } catch (...) {
        on_input_.Remove(callback);
        throw;
    }
}

void InputHandler::RemoveOnInput(const InputFrameHandler& callback) {
    if (on_input_.Empty())
        return;
    if (on_input_.Remove(callback) && on_input_.Empty())
        Deactivate();
}

void InputHandler::AddOnBatch(const InputBatchHandler& callback) {
    on_batch_.Add(callback);
}

void InputHandler::RemoveOnBatch(const InputBatchHandler& callback) {
    on_batch_.Remove(callback);
}

void InputHandler::Feed(std::int32_t type, std::int32_t id, InputFrame frame) {
    on_input_.Invoke(InputIdentifier{InputSource{this, type}, id}, frame);
}

void InputHandler::Batch(double time) {
    on_batch_.Invoke(this, time);
}

}  // namespace Halvoric::Input

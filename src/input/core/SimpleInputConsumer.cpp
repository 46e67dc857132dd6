/*
 * Turns the frames of a manager's handlers into events that pair a pointer's previous frame with
 * its new one. OnInput writes both the event list and the table of active pointers;
 * EnumerateEvents drains the list, while EnumerateActiveIdentifiers only reads the table.
 */
#include "input/core/SimpleInputConsumer.h"

namespace Halvoric::Input {

void SimpleInputConsumer::Activate() {
    {
        std::lock_guard lock(mutex_);
        events_.clear();
    }
    // The lock is already released here, so it is not held while the handlers take the
    // subscription.
    manager_.EnumerateHandlers([this](InputHandler& handler) { handler.AddOnInput(Callback()); });
}

void SimpleInputConsumer::Deactivate() {
    manager_.EnumerateHandlers([this](InputHandler& handler) { handler.RemoveOnInput(Callback()); });
}

void SimpleInputConsumer::OnInput(InputIdentifier identifier, InputFrame frame) {
    std::lock_guard lock(mutex_);
    const auto known = active_.find(identifier);
    if (known != active_.end()) {
        // The event is recorded before the table changes, because known->second still holds the
        // previous frame at this point.
        events_.push_back(InputEvent{identifier, known->second, frame});
        if (frame.IsNull)
            active_.erase(known);
        else
            known->second = frame;
        return;
    }
    // A pointer not in the table has no previous frame, so a null frame with the same time takes
    // that place. If the new frame is null too, the event is still recorded but no pointer becomes
    // active.
    events_.push_back(InputEvent{identifier, InputFrame(frame.Time), frame});
    if (!frame.IsNull)
        active_.emplace(identifier, frame);
}

void SimpleInputConsumer::EnumerateEvents(const std::function<void(const InputEvent&)>& callback) {
    std::lock_guard lock(mutex_);
    // By index and by copy: a callback may log more frames into the list through the reentrant lock.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const InputEvent event = events_[i];
        callback(event);
    }
    events_.clear();
}

void SimpleInputConsumer::EnumerateActiveIdentifiers(
    const std::function<void(const InputIdentifier&, const InputFrame&)>& callback) {
    std::lock_guard lock(mutex_);
    for (const auto& [identifier, frame] : active_)
        callback(identifier, frame);
}

}  // namespace Halvoric::Input

/*
 * Links a component to its game object, to the runner that is told of enabled changes, and to a
 * cancellation source that is made only when a token is first asked for.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRunner.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return game_object_->GetTransform();
}

std::string Component::LogContextName() const {
    return game_object_ != nullptr ? game_object_->Name() : Name();
}

CancellationToken Component::GetCancellationTokenOnDestroy() {
    if (!destroy_source_) {
        destroy_source_ = std::make_unique<CancellationTokenSource>();
        // The flag remembers a cancellation that came before any source existed, so a token first
        // asked for afterwards is already cancelled.
        if (destroy_canceled_)
            destroy_source_->Cancel();
    }
    return destroy_source_->Token();
}

void Component::CancelDestroyToken() {
    destroy_canceled_ = true;
    if (destroy_source_)
        destroy_source_->Cancel();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // The new state is stored before Sync; a component that is not running only keeps the flag.
    if (update_index_ != kNotRunning)
        ComponentRunner::Instance().Sync(*this);
}

}  // namespace Engine

#include "engine/core/Component.h"

#include "engine/core/ComponentRunner.h"

namespace Engine {

Transform& Component::GetTransform() const {
    return game_object_->GetTransform();
}

std::string Component::LogContextName() const {
    return game_object_ != nullptr ? game_object_->Name() : Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (update_index_ != kNotRunning)
        ComponentRunner::Instance().Sync(*this);
}

}  // namespace Engine

/*
 * Publishes the registry when its component wakes and withdraws it when the component is
 * destroyed. Awake looks for a rival before it checks the references, so a duplicate removes its
 * object even when its own references are incomplete.
 */
#include "gameplay/services/Services.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace Lumivane::Gameplay {

bool Services::IsReady() const {
    return Audio() != nullptr && Render() != nullptr && Chart() != nullptr && Judgement() != nullptr &&
           Combo() != nullptr && Score() != nullptr && Metadata() != nullptr && HitSound() != nullptr &&
           Particle() != nullptr && Camera() != nullptr && InputFeedback() != nullptr;
}

void Services::Awake() {
    if (instance_ != nullptr && instance_ != this) {
        Engine::Log::Error("Another Gameplay Services instance already exists.", this);
        Destroy(GetGameObject());
        return;
    }
    if (!IsReady()) {
        Engine::Log::Error("Gameplay Services has missing references.", this);
        SetEnabled(false);
        return;
    }
    instance_ = this;
}

void Services::OnDestroy() {
    // A rejected duplicate is destroyed too, and must leave the published registry in place.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

}  // namespace Lumivane::Gameplay

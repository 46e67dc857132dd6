#pragma once

// The lane flashes under the player's fingers: a touched lane's flash sprite (made from the scene's
// template on the lane's first touch and kept) lights up at alpha 0.15 and fades out over 0.15 s
// of play time. Main thread only.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/services/IInputFeedbackService.h"

namespace Engine {
class Transform;
}

namespace Lumivane::Gameplay::Hud {

class InputFeedbackService final : public Engine::Component, public IInputFeedbackService {
  public:
    static constexpr float kFlashAlpha = 0.15f;

    // Scene data: the flash template (with a sprite renderer) and the parent of its instances.
    InputFeedbackService(Engine::ObjectTemplate lane_hit_template, Engine::Transform* lane_hit_parent);

    void FlashLane(int lane) override;
    void Tick() override;

    // The lane's flash sprite, null before its first flash.
    Engine::SpriteRenderer* FlashOf(int lane) const;

  private:
    struct Flash {
        int lane;
        Engine::WeakHandle<Engine::SpriteRenderer> sprite;
    };

    Engine::ObjectTemplate lane_hit_template_;
    Engine::WeakHandle<Engine::Transform> lane_hit_parent_;
    std::vector<Flash> flashes_;
};

}  // namespace Lumivane::Gameplay::Hud

/*
 * Lights a lane's sprite on touch and lets it fade. FlashLane finds or creates the sprite and sets
 * it to full flash strength, and Tick dims the active ones and switches them off at zero. The
 * sprites are held weakly, so one destroyed elsewhere is replaced at the lane's next touch.
 */
#include "gameplay/hud/InputFeedbackService.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "gameplay/runtime/LaneGeometry.h"

namespace Lumivane::Gameplay::Hud {

InputFeedbackService::InputFeedbackService(Engine::ObjectTemplate lane_hit_template,
                                           Engine::Transform* lane_hit_parent)
    : lane_hit_template_(std::move(lane_hit_template)), lane_hit_parent_(lane_hit_parent) {
    flashes_.reserve(8);
}

// Null also means that the lane's sprite was destroyed, so FlashLane treats both cases as a sprite
// to be made.
Engine::SpriteRenderer* InputFeedbackService::FlashOf(int lane) const {
    for (const Flash& flash : flashes_) {
        if (flash.lane == lane) {
            return flash.sprite.Get();
        }
    }
    return nullptr;
}

void InputFeedbackService::FlashLane(int lane) {
    Engine::SpriteRenderer* sprite = FlashOf(lane);
    if (sprite == nullptr) {
        Engine::GameObject& instance =
            Engine::Object::Instantiate(lane_hit_template_, lane_hit_parent_.Get());
        sprite = instance.GetComponentInChildren<Engine::SpriteRenderer>(true);
        if (sprite == nullptr) {
            return;
        }
        // The lane may still have an entry whose sprite is gone. Reusing it keeps one entry per
        // lane, which FlashOf needs because it stops at the first match.
        auto known =
            std::find_if(flashes_.begin(), flashes_.end(), [lane](const Flash& f) { return f.lane == lane; });
        if (known != flashes_.end()) {
            known->sprite = sprite;  // the earlier one was destroyed
        } else {
            flashes_.push_back({lane, sprite});
        }
    }
    // A touch during a fade starts it again from full strength. Colour and position are set before
    // activation, so a reused sprite does not appear with its old values.
    sprite->SetColor({1.0f, 1.0f, 1.0f, kFlashAlpha});
    sprite->GetTransform().SetLocalPosition(Runtime::LaneGeometry::LanePosition(lane));
    sprite->GetGameObject().SetActive(true);
}

void InputFeedbackService::Tick() {
    const float dt = Engine::Time::DeltaTime();
    for (const Flash& flash : flashes_) {
        Engine::SpriteRenderer* sprite = flash.sprite.Get();
        if (sprite == nullptr || !sprite->GetGameObject().ActiveSelf()) {
            continue;
        }
        Engine::Color color = sprite->GetColor();
        // Alpha drops by 1 per second, so a 0.05 s frame takes 0.15 to 0.10. Stopping at exactly 0
        // lets the test below end the flash.
        color.a = std::max(0.0f, color.a - dt);
        sprite->SetColor(color);
        if (color.a <= 0.0f) {
            sprite->GetGameObject().SetActive(false);
        }
    }
}

}  // namespace Lumivane::Gameplay::Hud

/*
 * Captures a rectangle's resting pose and canvas group state, then writes a moment of its entrance
 * from that capture. Apply works from the given time and the captured values, not from the
 * previous frame, so calls may repeat, skip or jump straight to the end. The object must therefore
 * be made while the target is at rest.
 */
#include "scenes/result_scene/ResultIntroElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "scenes/result_scene/ResultEasing.h"

namespace Lumivane::Scenes::GameFlow {

ResultIntroElement::ResultIntroElement(Engine::RectTransform& target,
                                       float start,
                                       float duration,
                                       Engine::Vector2 offset,
                                       float start_scale)
    : target_(target),
      start_(start),
      duration_(duration),
      offset_(offset),
      start_scale_(start_scale),
      position_(target.AnchoredPosition()),
      scale_(target.LocalScale()) {
    // A layout group places its own children, so under one Apply leaves the position alone and
    // only scales and fades.
    const Engine::Transform* parent = target.Parent();
    parent_has_layout_ =
        parent != nullptr && parent->GetGameObject().GetComponent<Engine::LayoutGroup>() != nullptr;
    Engine::CanvasGroup* group = target.GetGameObject().GetComponent<Engine::CanvasGroup>();
    if (group == nullptr)
        group = &target.GetGameObject().AddComponent<Engine::CanvasGroup>();
    group_ = group;
    alpha_ = group->Alpha();
    interactable_ = group->Interactable();
    blocks_raycasts_ = group->BlocksRaycasts();
}

void ResultIntroElement::Apply(float t) const {
    Engine::RectTransform* target = target_.Get();
    if (target == nullptr)
        return;
    const float p = ResultEasing::Clamp01((t - start_) / duration_);
    const float e = ResultEasing::Ease(p);
    if (!parent_has_layout_)
        target->SetAnchoredPosition(
            {position_.x + offset_.x * (1.0f - e), position_.y + offset_.y * (1.0f - e)});
    // With a start scale of 0.96 and e at 0.9375 the factor is 0.9975; at e = 1 it is 1, the
    // captured scale.
    const float factor = start_scale_ + e * (1.0f - start_scale_);
    target->SetLocalScale({scale_.x * factor, scale_.y * factor, scale_.z * factor});
    if (Engine::CanvasGroup* group = group_.Get()) {
        group->SetAlpha(e * alpha_);
        // The captured flag is combined in, so a group that took no input before the intro takes
        // none after it.
        group->SetInteractable(p >= 1.0f && interactable_);
        group->SetBlocksRaycasts(p >= 1.0f && blocks_raycasts_);
    }
}

}  // namespace Lumivane::Scenes::GameFlow

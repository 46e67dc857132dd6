/*
 * Stores a group's fade and switches, and combines them up the hierarchy for a given transform.
 * The three Effective queries share one upward walk and differ only in how they fold the groups,
 * starting from 1 or true, which is also the answer when no enabled group is found.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Calls visit with every enabled group from transform upwards, until a group ignores its parents.
template <typename Visit>
void ForEachGroup(const Transform& transform, Visit visit) {
    for (const Transform* current = &transform; current != nullptr; current = current->Parent()) {
        const CanvasGroup* group = current->GetComponent<CanvasGroup>();
        // A disabled group is passed over entirely, so its ignore-parents flag doesn't stop the
        // walk.
        if (group == nullptr || !group->Enabled())
            continue;
        // Visited before the stop, so a group that ignores its parents still counts itself.
        visit(*group);
        if (group->IgnoreParentGroups())
            return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::EffectiveAlpha(const Transform& transform) {
    float alpha = 1.0f;
    ForEachGroup(transform, [&](const CanvasGroup& group) { alpha *= group.alpha_; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Transform& transform) {
    bool interactable = true;
    ForEachGroup(transform,
                 [&](const CanvasGroup& group) { interactable = interactable && group.interactable_; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform& transform) {
    bool blocks = true;
    ForEachGroup(transform, [&](const CanvasGroup& group) { blocks = blocks && group.blocks_raycasts_; });
    return blocks;
}

}  // namespace Engine

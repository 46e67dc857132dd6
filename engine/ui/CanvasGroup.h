#pragma once

// Fades and switches a whole UI subtree: its alpha multiplies the colours of every graphic below
// it, and with interactable off the selectables below stop responding, with blocks-raycasts off
// pointers pass through the subtree. Groups nest (alphas multiply, switches combine with "and")
// up to a group that ignores its parent groups. Main thread only.

#include "engine/core/Component.h"

namespace Engine {

class Transform;

class CanvasGroup final : public Component {
  public:
    float Alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocks_raycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocks_raycasts_ = blocks; }
    bool IgnoreParentGroups() const { return ignore_parent_groups_; }
    void SetIgnoreParentGroups(bool ignore) { ignore_parent_groups_ = ignore; }

    // What the enabled groups on transform and its ancestors combine to.
    static float EffectiveAlpha(const Transform& transform);
    static bool EffectiveInteractable(const Transform& transform);
    static bool EffectiveBlocksRaycasts(const Transform& transform);

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
    bool ignore_parent_groups_ = false;
};

}  // namespace Engine

#pragma once

// One rectangle of the result's staged intro: from its start time it slides in from an offset,
// grows from a start scale and fades in over its duration (eased), and only then takes clicks
// again. What it animates is captured when it is made. Main thread only.

#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Lumivane::Scenes::GameFlow {

class ResultIntroElement {
  public:
    // Adds a canvas group to the target when it has none.
    ResultIntroElement(Engine::RectTransform& target,
                       float start,
                       float duration,
                       Engine::Vector2 offset,
                       float start_scale);

    // The pose at intro time t (seconds).
    void Apply(float t) const;

  private:
    Engine::WeakHandle<Engine::RectTransform> target_;
    Engine::WeakHandle<Engine::CanvasGroup> group_;
    float start_;
    float duration_;
    Engine::Vector2 offset_;
    float start_scale_;
    Engine::Vector2 position_;
    Engine::Vector3 scale_;
    bool parent_has_layout_;
    float alpha_;
    bool interactable_;
    bool blocks_raycasts_;
};

}  // namespace Lumivane::Scenes::GameFlow

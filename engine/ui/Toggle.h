#pragma once

// A selectable switch: a click flips IsOn (while interactable), the check graphic shows only
// while it is on, and OnValueChanged reports every change made by a click or SetIsOn.
// SetIsOnWithoutNotify changes it silently (for views that load a stored value). In a group,
// switching it on switches the other members off the same way (see ToggleGroup).
// Main thread only.

#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

class Toggle final : public Selectable, public IPointerClickHandler {
  public:
    bool IsOn() const { return is_on_; }
    void SetIsOn(bool is_on);
    void SetIsOnWithoutNotify(bool is_on);
    // Shown while on, hidden while off.
    void SetCheckGraphic(Graphic* graphic);
    Event<bool>& OnValueChanged() { return on_value_changed_; }
    // Joins the group (null leaves the current one).
    void SetGroup(ToggleGroup* group);
    ToggleGroup* Group() const { return group_.Get(); }

    void OnPointerClick(PointerEventData& event) override;

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void ShowCheck();

    bool is_on_ = false;
    WeakHandle<Graphic> check_graphic_;
    WeakHandle<ToggleGroup> group_;
    Event<bool> on_value_changed_;
};

}  // namespace Engine

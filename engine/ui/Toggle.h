#pragma once

// A selectable switch: a click flips IsOn (while interactable), the check graphic shows only
// while it is on, and OnValueChanged reports every change made by a click or SetIsOn.
// SetIsOnWithoutNotify changes it silently (for views that load a stored value).
// Main thread only.

#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle final : public Selectable, public IPointerClickHandler {
  public:
    bool IsOn() const { return is_on_; }
    void SetIsOn(bool is_on);
    void SetIsOnWithoutNotify(bool is_on);
    // Shown while on, hidden while off.
    void SetCheckGraphic(Graphic* graphic);
    Event<bool>& OnValueChanged() { return on_value_changed_; }

    void OnPointerClick(PointerEventData& event) override;

  protected:
    void OnEnable() override;

  private:
    void ShowCheck();

    bool is_on_ = false;
    WeakHandle<Graphic> check_graphic_;
    Event<bool> on_value_changed_;
};

}  // namespace Engine

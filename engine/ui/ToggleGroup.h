#pragma once

// Makes its toggles a set of radio buttons: switching one on switches the others off. With
// AllowSwitchOff false (the default) a click on the toggle that is on leaves it on, so a click can
// never leave every toggle off; code may still switch one off. Toggles join through
// Toggle::SetGroup and leave when they or the group are destroyed. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"

namespace Engine {

class Toggle;

class ToggleGroup final : public Component {
  public:
    bool AllowSwitchOff() const { return allow_switch_off_; }
    void SetAllowSwitchOff(bool allow) { allow_switch_off_ = allow; }

    bool AnyTogglesOn() const;

  private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(const Toggle& toggle);
    // Switches every other member off, with or without their change events.
    void NotifyToggleOn(const Toggle& toggle, bool notify);

    std::vector<WeakHandle<Toggle>> toggles_;
    bool allow_switch_off_ = false;
};

}  // namespace Engine

#pragma once

// A selectable that raises OnClick when a pointer presses and releases on it while it is
// interactable. Main thread only.

#include "engine/base/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button final : public Selectable, public IPointerClickHandler {
  public:
    Event<>& OnClick() { return on_click_; }

    void OnPointerClick(PointerEventData& event) override;

  private:
    Event<> on_click_;
};

}  // namespace Engine

/*
 * Turns pointer clicks into the event, dropping them while inactive, disabled or non-interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable())
        on_click_.Raise();
}

}  // namespace Engine

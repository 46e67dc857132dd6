/*
 * Derives one of four states from the interactable switches and two pointer flags, and tints the
 * target graphic to match. The pointer handlers only record the flags; CurrentState works the
 * state out afresh on each call, so no stored state can go stale. Each setter and handler that
 * changes an input ends by calling ApplyState or calls it before raising its event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Engine {

void Selectable::Awake() {
    if (!target_graphic_)
        target_graphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(GetTransform());
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    target_graphic_ = graphic;
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyState();
}

Selectable::SelectionState Selectable::CurrentState() const {
    // The order of the tests is the priority: a held widget that gets disabled reads Disabled, and
    // one whose pointer has slid off while still down reads Pressed.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pointer_down_)
        return SelectionState::Pressed;
    if (pointer_inside_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    Graphic* graphic = target_graphic_.Get();
    if (graphic == nullptr)
        return;
    switch (CurrentState()) {
        case SelectionState::Normal:
            graphic->SetTint(colors_.normal);
            break;
        case SelectionState::Highlighted:
            graphic->SetTint(colors_.highlighted);
            break;
        case SelectionState::Pressed:
            graphic->SetTint(colors_.pressed);
            break;
        case SelectionState::Disabled:
            graphic->SetTint(colors_.disabled);
            break;
    }
}

void Selectable::OnDisable() {
    // OnEnable tints from these flags, so a press left set here could show again when the widget
    // is re-enabled.
    pointer_down_ = false;
    pointer_inside_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData& /*event*/) {
    pointer_down_ = true;
    ApplyState();
    on_pressed_.Raise();
}

void Selectable::OnPointerUp(PointerEventData& /*event*/) {
    pointer_down_ = false;
    ApplyState();
    on_released_.Raise();
}

void Selectable::OnPointerEnter(PointerEventData& /*event*/) {
    pointer_inside_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData& /*event*/) {
    pointer_inside_ = false;
    ApplyState();
}

}  // namespace Engine

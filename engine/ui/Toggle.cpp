#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool is_on) {
    if (is_on == is_on_)
        return;
    SetIsOnWithoutNotify(is_on);
    on_value_changed_.Raise(is_on_);
}

void Toggle::SetIsOnWithoutNotify(bool is_on) {
    is_on_ = is_on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    check_graphic_ = graphic;
    ShowCheck();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnPointerClick(PointerEventData& /*event*/) {
    if (IsActiveAndEnabled() && IsInteractable())
        SetIsOn(!is_on_);
}

void Toggle::ShowCheck() {
    if (Graphic* check = check_graphic_.Get())
        check->SetEnabled(is_on_);
}

}  // namespace Engine

/*
 * Stores an on/off flag, shows it through the check graphic and tells the group when it turns on.
 * The group answers by turning the other members off through the same two setters; that goes no
 * further, because a toggle turning off does not notify the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace Engine {

void Toggle::SetIsOn(bool is_on) {
    if (is_on == is_on_)
        return;
    is_on_ = is_on;
    ShowCheck();
    // The group acts before this toggle's own event, so the other members have already been
    // switched off and reported when that event is raised.
    if (ToggleGroup* group = group_.Get(); group != nullptr && is_on_)
        group->NotifyToggleOn(*this, true);
    on_value_changed_.Raise(is_on_);
}

void Toggle::SetIsOnWithoutNotify(bool is_on) {
    is_on_ = is_on;
    ShowCheck();
    if (ToggleGroup* group = group_.Get(); group != nullptr && is_on_)
        group->NotifyToggleOn(*this, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* previous = group_.Get())
        previous->Unregister(*this);
    group_ = group;
    if (group != nullptr) {
        group->Register(*this);
        // A toggle that joins while on wins over the member that was on, which goes off silently.
        if (is_on_)
            group->NotifyToggleOn(*this, false);
    }
}

void Toggle::OnDestroy() {
    if (ToggleGroup* group = group_.Get())
        group->Unregister(*this);
    Selectable::OnDestroy();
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
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    // A click cannot switch off a member of a group that may not be all off.
    if (const ToggleGroup* group = group_.Get(); is_on_ && group != nullptr && !group->AllowSwitchOff())
        return;
    SetIsOn(!is_on_);
}

void Toggle::ShowCheck() {
    if (Graphic* check = check_graphic_.Get())
        check->SetEnabled(is_on_);
}

}  // namespace Engine

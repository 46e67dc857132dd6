/*
 * Keeps weak handles to its member toggles and switches the others off when one reports that it is
 * on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(),
                       [](const WeakHandle<Toggle>& toggle) { return toggle.IsAlive() && toggle->IsOn(); });
}

void ToggleGroup::Register(Toggle& toggle) {
    // Removing the toggle first keeps it from being listed twice, and also drops handles of
    // destroyed toggles.
    Unregister(toggle);
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(const Toggle& toggle) {
    std::erase_if(toggles_, [&toggle](const WeakHandle<Toggle>& member) {
        return !member.IsAlive() || member.Get() == &toggle;
    });
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle, bool notify) {
    // A copy: a change handler may move toggles between groups.
    const std::vector<WeakHandle<Toggle>> members = toggles_;
    for (const WeakHandle<Toggle>& member : members) {
        Toggle* other = member.Get();
        if (other == nullptr || other == &toggle)
            continue;
        // SetIsOn returns early for a member that is already off, so only members that were on
        // raise an event.
        if (notify)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

}  // namespace Engine

/*
 * Keeps a toggle, its title and its value label in step. Awake fills in the texts and subscribes
 * one handler, through which a change from the widget reaches the label, then the row's handlers,
 * then the hub. SetIsOn goes round that handler, so it has to refresh the label itself.
 */
#include "prefabs/settings/SettingsToggle.h"

#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"

namespace Lumivane::Prefabs::Settings {

bool SettingsToggle::IsOn() const {
    const Engine::Toggle* toggle = fields_.toggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

void SettingsToggle::SetIsOn(bool is_on) {
    if (Engine::Toggle* toggle = fields_.toggle.Get())
        toggle->SetIsOnWithoutNotify(is_on);
    ShowValue(is_on);
}

void SettingsToggle::SetTitle(const std::string& title) {
    fields_.titleText = title;
    if (Engine::Label* label = fields_.titleTMPText.Get())
        label->SetText(title);
}

void SettingsToggle::Awake() {
    // With one of these three parts unset the row stays unwired: no starting text and no
    // subscription.
    if (!fields_.titleTMPText || !fields_.toggle || !fields_.valueTMPText)
        return;
    SetTitle(fields_.titleText);
    ShowValue(IsOn());
    subscriptions_.Add(fields_.toggle.Get(), &Engine::Toggle::OnValueChanged, [this](bool is_on) {
        ShowValue(is_on);
        changed_.Raise(is_on);
        Utilities::Events::UiEventHub::Instance().Raise<Utilities::Events::SettingsChangedEvent>();
    });
}

void SettingsToggle::ShowValue(bool is_on) {
    if (Engine::Label* label = fields_.valueTMPText.Get())
        label->SetText(is_on ? fields_.toggleOnText : fields_.toggleOffText);
}

}  // namespace Lumivane::Prefabs::Settings

/*
 * Shows the title and the label of an action row and passes clicks on to clicked_.
 */
#include "prefabs/settings/SettingsButton.h"

namespace Lumivane::Prefabs::Settings {

void SettingsButton::SetTitle(const std::string& title) {
    fields_.titleText = title;
    if (Engine::Label* label = fields_.titleTMPText.Get())
        label->SetText(title);
}

void SettingsButton::Awake() {
    // Both texts are applied only if all three parts are present.
    if (fields_.titleTMPText && fields_.button && fields_.labelTMPText) {
        SetTitle(fields_.titleText);
        fields_.labelTMPText->SetText(fields_.labelText);
    }
    subscriptions_.Add(fields_.button.Get(), &Engine::Button::OnClick, [this] { clicked_.Raise(); });
}

}  // namespace Lumivane::Prefabs::Settings

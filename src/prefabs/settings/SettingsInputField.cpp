/*
 * Passes the text of a field on to the handlers when the verify button is clicked; text set by
 * code goes into the field without notification.
 */
#include "prefabs/settings/SettingsInputField.h"

#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"

namespace Lumivane::Prefabs::Settings {

// A missing field reads as empty text, so a click without one still raises verified_, with an
// empty string.
std::string SettingsInputField::Text() const {
    const Engine::TextField* field = fields_.inputField.Get();
    return field != nullptr ? field->Text() : std::string();
}

void SettingsInputField::SetText(std::string_view text) {
    if (Engine::TextField* field = fields_.inputField.Get())
        field->SetTextWithoutNotify(text);
}

void SettingsInputField::SetTitle(const std::string& title) {
    fields_.titleText = title;
    if (Engine::Label* label = fields_.titleTMPText.Get())
        label->SetText(title);
}

void SettingsInputField::Awake() {
    SetTitle(fields_.titleText);
    subscriptions_.Add(fields_.verifyButton.Get(), &Engine::Button::OnClick, [this] {
        verified_.Raise(Text());
        Utilities::Events::UiEventHub::Instance().Raise<Utilities::Events::SettingsChangedEvent>();
    });
}

}  // namespace Lumivane::Prefabs::Settings

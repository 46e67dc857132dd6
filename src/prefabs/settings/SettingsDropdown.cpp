/*
 * Keeps a dropdown's captions and fonts in step with the option list and the current language.
 * Awake fills the options at once, Start fills them again when the localisation is ready, and the
 * language handler does so at later changes; these paths meet in RefreshOptions, which ends in
 * SetIndex. Code selects through SetIndex without notification, while a player's choice arrives
 * through the OnValueChanged subscription made in Awake. Both ways update the caption font.
 */
#include "prefabs/settings/SettingsDropdown.h"

#include <algorithm>

#include "engine/tasks/WaitUntilAwaiter.h"
#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"
#include "utilities/i18n/I18NManager.h"

namespace Lumivane::Prefabs::Settings {

using Utilities::I18N::I18NManager;

int SettingsDropdown::Index() const {
    const Engine::Dropdown* dropdown = fields_.dropdown.Get();
    return dropdown != nullptr ? dropdown->Value() : 0;
}

void SettingsDropdown::SetIndex(int index) {
    Engine::Dropdown* dropdown = fields_.dropdown.Get();
    if (dropdown == nullptr)
        return;
    dropdown->SetValueWithoutNotify(index);
    ShowCaptionFont();
}

std::string SettingsDropdown::SelectedValue() const {
    const std::vector<DropdownOption>& options = fields_.dropdownOptions;
    // Without options the upper bound below would be -1, under the lower bound of 0, which
    // std::clamp does not allow. With three options an index of 5 gives 2, the last one.
    if (options.empty())
        return {};
    return options[std::clamp(Index(), 0, static_cast<int>(options.size()) - 1)].value;
}

void SettingsDropdown::SelectByValue(std::string_view value) {
    const std::vector<DropdownOption>& options = fields_.dropdownOptions;
    const auto found = std::find_if(options.begin(), options.end(),
                                    [value](const DropdownOption& o) { return o.value == value; });
    SetIndex(found == options.end() ? 0 : static_cast<int>(found - options.begin()));
}

void SettingsDropdown::RefreshOptions() {
    Engine::Dropdown* dropdown = fields_.dropdown.Get();
    if (dropdown == nullptr)
        return;
    // Read before the options are replaced, so that the same position is selected again under the
    // new captions.
    const int index = dropdown->Value();
    const I18NManager& i18n = I18NManager::Instance();
    std::vector<std::string> captions;
    std::vector<Engine::Font*> fonts;
    for (std::size_t i = 0; i < fields_.dropdownOptions.size(); ++i) {
        const DropdownOption& option = fields_.dropdownOptions[i];
        // A key without a text shows the value, so one missing row never stops a language change.
        std::string caption;
        if (!i18n.IsReady() || !i18n.TryGetText(option.i18NKey, caption))
            caption = option.value;
        captions.push_back(std::move(caption));
        // One font is pushed for each caption, null included, so both lists keep the index of the
        // option.
        fonts.push_back(OptionFont(static_cast<int>(i)));
    }
    dropdown->SetOptions(std::move(captions));
    dropdown->SetOptionFonts(std::move(fonts));
    SetIndex(index);
}

void SettingsDropdown::SetTitle(const std::string& title) {
    fields_.titleText = title;
    if (Engine::Label* label = fields_.titleTMPText.Get())
        label->SetText(title);
}

Engine::Font* SettingsDropdown::OptionFont(int index) const {
    if (index < 0 || index >= static_cast<int>(fields_.dropdownOptions.size()))
        return nullptr;
    if (Engine::Font* font = fields_.dropdownOptions[index].font)
        return font;
    const I18NManager& i18n = I18NManager::Instance();
    return i18n.IsReady() ? i18n.Font() : nullptr;
}

void SettingsDropdown::ShowCaptionFont() {
    const Engine::Dropdown* dropdown = fields_.dropdown.Get();
    Engine::Label* caption = dropdown != nullptr ? dropdown->Caption() : nullptr;
    if (caption == nullptr)
        return;
    // Without a font for the option the caption keeps the one it has.
    if (Engine::Font* font = OptionFont(dropdown->Value()))
        caption->SetFont(font);
}

void SettingsDropdown::Awake() {
    if (fields_.titleTMPText && fields_.dropdown) {
        SetTitle(fields_.titleText);
        RefreshOptions();
    }
    // The id is kept for OnDestroy: the handler captures this, so it has to be removed from the
    // manager before the component goes.
    language_changed_ = I18NManager::Instance().AddLanguageChanged([this] { RefreshOptions(); });
    subscriptions_.Add(fields_.dropdown.Get(), &Engine::Dropdown::OnValueChanged, [this](int index) {
        ShowCaptionFont();
        // Handlers run before the hub event, so what they store is in place when hub listeners
        // read it.
        changed_.Raise(index);
        Utilities::Events::UiEventHub::Instance().Raise<Utilities::Events::SettingsChangedEvent>();
    });
}

void SettingsDropdown::Start() {
    RefreshWhenReadyAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> SettingsDropdown::RefreshWhenReadyAsync(Engine::CancellationToken token) {
    co_await Engine::WaitUntil([] { return I18NManager::Instance().IsReady(); }, token);
    RefreshOptions();
}

void SettingsDropdown::OnDestroy() {
    I18NManager::Instance().RemoveLanguageChanged(language_changed_);
    subscriptions_.Clear();
}

}  // namespace Lumivane::Prefabs::Settings

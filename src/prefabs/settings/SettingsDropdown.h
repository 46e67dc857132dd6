#pragma once

// A settings row of a choice: a dropdown whose captions are the options' localised texts,
// refreshed when the localisation becomes ready and at every change of language, each option
// shown in its own font where it has one. A player's choice runs the handlers with the index and
// then raises the settings-changed hub event; code that selects never runs them. Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "prefabs/settings/DropdownOption.h"
#include "prefabs/settings/WidgetSubscriptions.h"

namespace Lumivane::Prefabs::Settings {

class SettingsDropdown final : public Engine::Component {
  public:
    struct Fields {
        std::string titleText;
        Engine::WeakHandle<Engine::Label> titleTMPText;
        Engine::WeakHandle<Engine::Dropdown> dropdown;
        std::vector<DropdownOption> dropdownOptions;
    };

    explicit SettingsDropdown(Fields fields) : fields_(std::move(fields)) {}

    int Index() const;
    // Selects clamp(index) silently and shows it in its font.
    void SetIndex(int index);
    // The selected option's value; empty without options.
    std::string SelectedValue() const;
    // The first option of that value, else the first option.
    void SelectByValue(std::string_view value);
    void RefreshOptions();
    void SetTitle(const std::string& title);
    const Fields& Parts() const { return fields_; }

    Engine::EventHandlerId AddChanged(std::function<void(int)> handler) {
        return changed_.Add(std::move(handler));
    }
    void RemoveChanged(Engine::EventHandlerId id) { changed_.Remove(id); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task<void> RefreshWhenReadyAsync(Engine::CancellationToken token);
    // The option's font, else the language's once the localisation is ready; null otherwise.
    Engine::Font* OptionFont(int index) const;
    void ShowCaptionFont();

    Fields fields_;
    Engine::Event<int> changed_;
    WidgetSubscriptions subscriptions_;
    Engine::EventHandlerId language_changed_ = 0;
};

}  // namespace Lumivane::Prefabs::Settings

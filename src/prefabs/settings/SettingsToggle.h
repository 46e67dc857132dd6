#pragma once

// A settings row of a switch: the toggle with a value label showing the on or off text. A player's
// change runs the handlers and then raises the settings-changed hub event; code that sets the
// state never runs them. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "prefabs/settings/WidgetSubscriptions.h"

namespace Lumivane::Prefabs::Settings {

class SettingsToggle final : public Engine::Component {
  public:
    struct Fields {
        std::string titleText;
        Engine::WeakHandle<Engine::Label> titleTMPText;
        Engine::WeakHandle<Engine::Toggle> toggle;
        Engine::WeakHandle<Engine::Label> valueTMPText;
        std::string toggleOnText = "ON";
        std::string toggleOffText = "OFF";
    };

    explicit SettingsToggle(Fields fields) : fields_(std::move(fields)) {}

    bool IsOn() const;
    void SetIsOn(bool is_on);
    void SetTitle(const std::string& title);
    const Fields& Parts() const { return fields_; }

    Engine::EventHandlerId AddChanged(std::function<void(bool)> handler) {
        return changed_.Add(std::move(handler));
    }
    void RemoveChanged(Engine::EventHandlerId id) { changed_.Remove(id); }

  protected:
    void Awake() override;
    void OnDestroy() override { subscriptions_.Clear(); }

  private:
    void ShowValue(bool is_on);

    Fields fields_;
    Engine::Event<bool> changed_;
    WidgetSubscriptions subscriptions_;
};

}  // namespace Lumivane::Prefabs::Settings

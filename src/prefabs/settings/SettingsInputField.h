#pragma once

// A settings row of a text: a field and a verify button. Typing alone changes nothing; the verify
// button runs the handlers with the field's text and then raises the settings-changed hub event.
// Main thread only.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "prefabs/settings/WidgetSubscriptions.h"

namespace Lumivane::Prefabs::Settings {

class SettingsInputField final : public Engine::Component {
  public:
    struct Fields {
        std::string titleText;
        Engine::WeakHandle<Engine::Label> titleTMPText;
        Engine::WeakHandle<Engine::TextField> inputField;
        Engine::WeakHandle<Engine::Button> verifyButton;
    };

    explicit SettingsInputField(Fields fields) : fields_(std::move(fields)) {}

    std::string Text() const;
    // Silently.
    void SetText(std::string_view text);
    void SetTitle(const std::string& title);
    const Fields& Parts() const { return fields_; }

    Engine::EventHandlerId AddVerified(std::function<void(const std::string&)> handler) {
        return verified_.Add(std::move(handler));
    }
    void RemoveVerified(Engine::EventHandlerId id) { verified_.Remove(id); }

  protected:
    void Awake() override;
    void OnDestroy() override { subscriptions_.Clear(); }

  private:
    Fields fields_;
    Engine::Event<const std::string&> verified_;
    WidgetSubscriptions subscriptions_;
};

}  // namespace Lumivane::Prefabs::Settings

#pragma once

// A settings row of an action: a titled button with its own label. A click runs the handlers; it
// changes no setting, so it raises no hub event. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "prefabs/settings/WidgetSubscriptions.h"

namespace Lumivane::Prefabs::Settings {

class SettingsButton final : public Engine::Component {
  public:
    struct Fields {
        std::string titleText;
        Engine::WeakHandle<Engine::Label> titleTMPText;
        Engine::WeakHandle<Engine::Button> button;
        Engine::WeakHandle<Engine::Label> labelTMPText;
        std::string labelText = "BUTTON";
    };

    explicit SettingsButton(Fields fields) : fields_(std::move(fields)) {}

    void SetTitle(const std::string& title);
    const Fields& Parts() const { return fields_; }
    Engine::EventHandlerId AddClicked(std::function<void()> handler) {
        return clicked_.Add(std::move(handler));
    }
    void RemoveClicked(Engine::EventHandlerId id) { clicked_.Remove(id); }

  protected:
    void Awake() override;
    void OnDestroy() override { subscriptions_.Clear(); }

  private:
    Fields fields_;
    Engine::Event<> clicked_;
    WidgetSubscriptions subscriptions_;
};

}  // namespace Lumivane::Prefabs::Settings

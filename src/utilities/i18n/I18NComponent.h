#pragma once

// Binds the text label of its object to a localisation key: once the localisation is ready, and
// again after every change of language, the label takes the current language's font and the
// key's text (an empty key manages only the font; a key without a row leaves the text and warns).
// Each refresh is bound to this component's destruction, so a label destroyed while a refresh
// waits is never written. Main thread only.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Label.h"

namespace Lumivane::Utilities::I18N {

class I18NComponent final : public Engine::Component {
  public:
    const std::string& Key() const { return key_; }
    void SetKey(std::string key) { key_ = std::move(key); }

    Engine::Task<void> RefreshAsync(Engine::CancellationToken token);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void OnLanguageChanged();

    std::string key_;
    Engine::WeakHandle<Engine::Label> label_;
    Engine::EventHandlerId language_subscription_ = 0;
};

}  // namespace Lumivane::Utilities::I18N

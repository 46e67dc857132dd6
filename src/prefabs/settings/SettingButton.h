#pragma once

// The gear button of the menus: a press opens the one settings panel of the game. The first
// press anywhere creates the panel from the main package's template "Prefabs_Settings Panel" and
// keeps it across scenes; every later press, in any scene, opens that same panel, which keeps
// its tab and values. Presses on other buttons while it loads wait for that one load. The button
// is not interactable while its press is being served, and interactable again afterwards
// whatever happened (a failed load only logs). Main thread only.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "prefabs/settings/SettingsPanel.h"
#include "utilities/assets/AssetReference.h"

class SettingButton final : public Engine::Component {
  public:
    using SettingsPanel = Lumivane::Prefabs::Settings::SettingsPanel;

    static constexpr std::string_view kTemplateLocation = "Prefabs_Settings Panel";

    void OnClicked();
    Engine::Task<void> OpenPanelAsync(Engine::CancellationToken token);
    // The shared panel, this button's last one, one found in the loaded scenes, or a new one made
    // from the template; null when the template cannot be loaded or holds no panel.
    Engine::Task<SettingsPanel*> GetOrLoadPanelAsync(Engine::CancellationToken token);

    // The panel every button opens, or null before the first one was made.
    static SettingsPanel* SharedPanel() { return shared_panel_.Get(); }
    // Forgets the shared panel, the template and a load in progress; the engine runs it at
    // subsystem registration.
    static void ResetStatics();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Engine::WeakHandle<Engine::Button> button_;
    Engine::WeakHandle<SettingsPanel> last_panel_;
    Engine::EventHandlerId click_ = 0;

    static inline std::unique_ptr<Lumivane::Utilities::Assets::AssetReference<Engine::ObjectTemplate>>
        template_;
    static inline Engine::WeakHandle<SettingsPanel> shared_panel_;
    static inline bool loading_ = false;
};

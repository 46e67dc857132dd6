#pragma once

// Shows or hides the two debug overlays, the performance gauge and the log console, over every
// scene as the setting DebugOverlay says. Their templates are loaded the first time the overlays
// are wanted, one after the other, and kept with their instances for the rest of the run (across
// scene changes); hiding only deactivates them. While the setting stays off nothing is loaded. A
// template that is missing or whose load or instantiation fails is warned about and stays absent
// for the run; the other overlay is unaffected. Persistent (GlobalSingleton). Main thread only;
// the setting may change while the load runs, and the latest wish is applied when it ends.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "global/debug_overlay/IOverlayTemplateSource.h"
#include "utilities/game_prefs/SettingsPrefs.h"
#include "utilities/singleton/GlobalSingleton.h"

namespace Lumivane::GlobalManager {

class GlobalSettingsStore;

class GlobalDebugOverlay final : public Utilities::Singleton::GlobalSingleton<GlobalDebugOverlay> {
  public:
    static constexpr std::string_view kPerformanceGaugeLocation = "Prefabs_Perfgauge";
    static constexpr std::string_view kLogConsoleLocation = "Prefabs_Logpane";

    GlobalDebugOverlay();

    // Binds the settings store and applies the setting; later calls do nothing. Settings failures
    // (no open database) propagate.
    void Initialize();

    // Shows (loading them first, the first time) or hides the overlays. This and Enabled hide the
    // component's own switch of the same names, which stays reachable as Engine::Component's.
    void SetEnabled(bool enabled);
    // The wish: whether the overlays are meant to show.
    bool Enabled() const { return enabled_; }
    // Stores the wish without showing or hiding anything.
    void SetEnabledWish(bool enabled) { enabled_ = enabled; }

    // Replaces where the templates come from (the engine's template registry by default). Set it
    // before Initialize.
    void SetTemplateSource(std::unique_ptr<IOverlayTemplateSource> source) { templates_ = std::move(source); }

    // The instance of the overlay at the location; null before it loaded or when it is absent.
    Engine::GameObject* InstanceAt(std::string_view location) const;

  protected:
    void OnDestroy() override;

  private:
    struct Overlay {
        std::string_view location;
        // Whether the template is held (loaded and not yet given back).
        bool referenced = false;
        Engine::WeakHandle<Engine::GameObject> instance;
    };

    bool IsSettingOn() const;
    void OnSettingChanged(Utilities::GamePrefs::SettingsPrefs key, const std::string& text);
    Engine::Task<> LoadOverlaysAsync(Engine::CancellationToken cancellation);
    Engine::Task<> LoadOverlayAsync(Overlay& overlay, Engine::CancellationToken cancellation);
    void ApplyVisibility();

    std::unique_ptr<IOverlayTemplateSource> templates_;
    GlobalSettingsStore* settings_ = nullptr;
    Engine::EventHandlerId settings_subscription_{};
    std::array<Overlay, 2> overlays_{Overlay{kPerformanceGaugeLocation, false, {}},
                                     Overlay{kLogConsoleLocation, false, {}}};
    bool load_started_ = false;
    bool initialized_ = false;
    bool enabled_ = false;
};

}  // namespace Lumivane::GlobalManager

#pragma once

// The one settings window of the game, kept across scenes: four tabs of rows, each row editing one
// setting of the settings store and storing a change at once. Open and Close fade the panel on
// unscaled time and block input on it until the fade ends; a fade started while another runs
// stops the old one without completing it. Tabs cross-fade the rows area. The rows are loaded
// from the store after global start-up and only then bound, so loading never writes back; a
// stored value that cannot be read shows the row's default, with a warning naming the key.
// The backdrop around the window closes the panel. Main thread only.

#include <array>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "prefabs/settings/SettingsButton.h"
#include "prefabs/settings/SettingsDropdown.h"
#include "prefabs/settings/SettingsInputField.h"
#include "prefabs/settings/SettingsSlider.h"
#include "prefabs/settings/SettingsTab.h"
#include "prefabs/settings/SettingsToggle.h"
#include "prefabs/settings/WidgetSubscriptions.h"
#include "utilities/assets/AssetReference.h"
#include "utilities/game_prefs/SettingsPrefs.h"

namespace Lumivane::Prefabs::Settings {

class SettingsPanel final : public Engine::Component {
  public:
    // Scene data of the template.
    struct Fields {
        Engine::WeakHandle<Engine::CanvasGroup> panelCanvasGroup;
        float panelTransitionDuration = 0.2f;  // s
        Engine::WeakHandle<Engine::CanvasGroup> contentCanvasGroup;
        float tabTransitionDuration = 0.2f;  // s
        Engine::WeakHandle<Engine::ToggleGroup> tabToggleGroup;
        Engine::WeakHandle<Engine::Toggle> basicTabToggle;
        Engine::WeakHandle<Engine::Toggle> audioTabToggle;
        Engine::WeakHandle<Engine::Toggle> graphicTabToggle;
        Engine::WeakHandle<Engine::Toggle> otherTabToggle;
        Engine::WeakHandle<Engine::GameObject> basicTabSpacer;
        Engine::WeakHandle<Engine::GameObject> audioTabSpacer;
        Engine::WeakHandle<Engine::GameObject> graphicTabSpacer;
        Engine::WeakHandle<Engine::GameObject> otherTabSpacer;
        Engine::WeakHandle<SettingsSlider> noteSpeed;
        Engine::WeakHandle<SettingsSlider> offset;
        Engine::WeakHandle<SettingsButton> calibrationButton;
        Engine::WeakHandle<SettingsDropdown> language;
        Engine::WeakHandle<SettingsSlider> musicVolume;
        Engine::WeakHandle<SettingsSlider> bgmVolume;
        Engine::WeakHandle<SettingsSlider> keyVolume;
        Engine::WeakHandle<SettingsSlider> seVolume;
        Engine::WeakHandle<SettingsToggle> noteFxToggle;
        Engine::WeakHandle<SettingsDropdown> framerate;
        Engine::WeakHandle<SettingsDropdown> graphicQuality;
        Engine::WeakHandle<SettingsToggle> syncLineToggle;
        Engine::WeakHandle<SettingsInputField> userName;
        Engine::WeakHandle<SettingsButton> tutorialButton;
        Engine::WeakHandle<SettingsToggle> debugToggle;
        Engine::WeakHandle<Engine::Button> exitButton;
    };

    explicit SettingsPanel(Fields fields) : fields_(std::move(fields)) {}

    void Open();
    void Close();
    // Centres the 1200 x 675 window and shrinks it to fit its parent, never enlarging it.
    void Relayout();

    bool IsOpen() const { return open_; }
    SettingsTab CurrentTab() const { return tab_; }
    // Whether the rows were loaded and their handlers bound.
    bool IsBound() const { return bound_; }
    const Fields& Parts() const { return fields_; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Engine::Task<void> LoadAndBindAsync(Engine::CancellationToken token);
    void LoadValues();
    void LoadSlider(const Engine::WeakHandle<SettingsSlider>& row, Utilities::GamePrefs::SettingsPrefs key);
    void BindHandlers();
    void BindSlider(const Engine::WeakHandle<SettingsSlider>& row,
                    Utilities::GamePrefs::SettingsPrefs key,
                    bool integer);
    void BindToggle(const Engine::WeakHandle<SettingsToggle>& row, Utilities::GamePrefs::SettingsPrefs key);
    void BindStoredChoice(const Engine::WeakHandle<SettingsDropdown>& row,
                          Utilities::GamePrefs::SettingsPrefs key);
    void OnLanguageChosen();
    void OnTutorialClicked();
    void OnCalibrationClicked();
    Engine::Task<void> OpenCalibrationAsync(Engine::CancellationToken token);
    void ApplyCalibratedOffset(int offset_ms);

    void FadePanel(float alpha, std::function<void()> then);
    void SwitchTab(SettingsTab tab);
    void CrossFadeContent(std::function<void()> middle);
    void ShowTab(SettingsTab tab);
    std::array<std::pair<Engine::WeakHandle<Engine::Toggle>, SettingsTab>, 4> TabToggles() const;
    void ColourTabLabels(SettingsTab tab);

    Fields fields_;
    Engine::WeakHandle<Engine::RectTransform> window_;
    Engine::WeakHandle<Engine::Button> backdrop_;
    Engine::TweenHandle panel_fade_;
    Engine::SequenceHandle content_fade_;
    bool open_ = false;
    bool bound_ = false;
    SettingsTab tab_ = SettingsTab::Basic;
    std::unique_ptr<Utilities::Assets::AssetReference<Engine::ObjectTemplate>> calibration_template_;
    bool opening_calibration_ = false;
    // Widget and row handlers, taken off at destruction.
    WidgetSubscriptions widget_subscriptions_;
};

}  // namespace Lumivane::Prefabs::Settings

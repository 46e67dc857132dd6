#pragma once

// A settings row of a number: a slider, a field that shows the value and takes a typed one, and
// plus and minus buttons that step it once per tap and repeat while held (first after the hold
// delay, then every repeat interval, on unscaled time; the tap that ends a hold adds nothing).
// Values are rounded to the row's decimals, halves away from zero, then kept in the slider's
// range; non-finite values never get in. A change reaches the handlers once it is settled: at
// once for steps and typed values, on release for a drag. Code that sets the value never runs
// the handlers. Main thread only.

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "prefabs/settings/WidgetSubscriptions.h"

namespace Lumivane::Prefabs::Settings {

class SettingsSlider final : public Engine::Component {
  public:
    // Scene data of the row.
    struct Fields {
        std::string titleText;
        Engine::WeakHandle<Engine::Label> titleTMPText;
        Engine::WeakHandle<Engine::Slider> slider;
        Engine::WeakHandle<Engine::TextField> valueInputField;
        Engine::WeakHandle<Engine::Button> plusButton;
        Engine::WeakHandle<Engine::Button> minusButton;
        bool sliderWholeNumbers = false;
        int sliderDecimalPlaces = 1;
        float sliderMinValue = 0.0f;
        float sliderMaxValue = 1.0f;
        float incrementValue = 0.1f;
        float buttonHoldDelay = 0.4f;        // s
        float buttonRepeatInterval = 0.08f;  // s
    };

    explicit SettingsSlider(Fields fields) : fields_(std::move(fields)) {}

    // value rounded to places decimals, an exact or nearest-float half going away from zero
    // (7.25 to 7.3, 0.45f to 0.5, -7.5 to -8 with 0 places).
    static float RoundAwayFromZero(float value, int places);

    float Value() const;
    // Silently; a non-finite value is ignored.
    void SetValue(float value);
    void SetTitle(const std::string& title);
    const Fields& Parts() const { return fields_; }

    Engine::EventHandlerId AddChanged(std::function<void(float)> handler) {
        return changed_.Add(std::move(handler));
    }
    void RemoveChanged(Engine::EventHandlerId id) { changed_.Remove(id); }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    int DecimalPlaces() const { return fields_.sliderWholeNumbers ? 0 : fields_.sliderDecimalPlaces; }
    void OnSliderChanged(float value);
    void OnFieldEdited(std::string_view text);
    void Step(int direction);
    void BeginHold(const Engine::WeakHandle<Engine::Button>& button, int direction);
    void EndHold() { hold_direction_ = 0; }
    void NotifyChanged();

    Fields fields_;
    bool dragging_ = false;
    int hold_direction_ = 0;
    int last_repeated_direction_ = 0;
    double next_repeat_time_ = 0.0;  // unscaled s
    Engine::Event<float> changed_;
    WidgetSubscriptions subscriptions_;
};

}  // namespace Lumivane::Prefabs::Settings

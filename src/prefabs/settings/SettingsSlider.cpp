/*
 * Keeps a slider, a number field and a pair of plus and minus buttons showing one value, which
 * lives in the slider itself. Input from any of them ends in SetValue, which rounds and updates
 * the display silently, and then in NotifyChanged, which announces the result. The buttons get
 * there by changing the slider, whose own event leads to OnSliderChanged. Update repeats a held
 * button, and a drag is announced once, on release.
 */
#include "prefabs/settings/SettingsSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "utilities/events/SettingsChangedEvent.h"
#include "utilities/events/UiEventHub.h"

namespace Lumivane::Prefabs::Settings {

float SettingsSlider::RoundAwayFromZero(float value, int places) {
    if (!std::isfinite(value))
        return value;
    // Negative places count as 0.
    const double scale = std::pow(10.0, std::max(places, 0));
    const double scaled = std::fabs(static_cast<double>(value) * scale);
    const double whole = std::floor(scaled);
    // A float can only come near a decimal half (0.45f is 0.44999998...): within half a float
    // step of it, it counts as that half.
    const double half_step = scaled * std::ldexp(1.0, -24);
    // With one place, 0.45f scales to 4.4999999, and the tolerance lifts its fraction past 0.5,
    // giving 5 and so 0.5. 0.44f stays at 4 and gives 0.4. The sign returns at the end, so -0.45f
    // gives -0.5.
    const double magnitude = scaled - whole + half_step >= 0.5 ? whole + 1.0 : whole;
    return static_cast<float>(std::copysign(magnitude, static_cast<double>(value)) / scale);
}

float SettingsSlider::Value() const {
    const Engine::Slider* slider = fields_.slider.Get();
    return slider != nullptr ? slider->Value() : 0.0f;
}

// Silent on purpose: OnSliderChanged calls this, and a notifying update would call it again.
// Non-finite input leaves the old value. The field shows what the slider holds afterwards, not the
// argument.
void SettingsSlider::SetValue(float value) {
    if (!std::isfinite(value))
        return;
    Engine::Slider* slider = fields_.slider.Get();
    if (slider == nullptr)
        return;
    const int places = DecimalPlaces();
    slider->SetValueWithoutNotify(RoundAwayFromZero(value, places));
    if (Engine::TextField* field = fields_.valueInputField.Get())
        field->SetTextWithoutNotify(
            Engine::NumberFormat::ToString(slider->Value(), "F" + std::to_string(places)));
}

void SettingsSlider::SetTitle(const std::string& title) {
    fields_.titleText = title;
    if (Engine::Label* label = fields_.titleTMPText.Get())
        label->SetText(title);
}

void SettingsSlider::Awake() {
    SetTitle(fields_.titleText);
    Engine::Slider* slider = fields_.slider.Get();
    if (slider != nullptr) {
        slider->SetWholeNumbers(fields_.sliderWholeNumbers);
        slider->SetRange(fields_.sliderMinValue, fields_.sliderMaxValue);
    }
    if (Engine::TextField* field = fields_.valueInputField.Get())
        field->SetContentType(fields_.sliderWholeNumbers ? Engine::TextField::ContentType::IntegerNumber
                                                         : Engine::TextField::ContentType::DecimalNumber);
    // Rounds the starting value once the range is set. The handlers are added after this, so
    // setting up announces nothing.
    SetValue(Value());

    subscriptions_.Add(slider, &Engine::Slider::OnValueChanged,
                       [this](float value) { OnSliderChanged(value); });
    subscriptions_.Add(fields_.valueInputField.Get(), &Engine::TextField::OnEndEdit,
                       [this](std::string_view text) { OnFieldEdited(text); });
    subscriptions_.Add(fields_.plusButton.Get(), &Engine::Button::OnClick, [this] { Step(+1); });
    subscriptions_.Add(fields_.minusButton.Get(), &Engine::Button::OnClick, [this] { Step(-1); });
    subscriptions_.Add(fields_.plusButton.Get(), &Engine::Button::OnPressed,
                       [this] { BeginHold(fields_.plusButton, +1); });
    subscriptions_.Add(fields_.minusButton.Get(), &Engine::Button::OnPressed,
                       [this] { BeginHold(fields_.minusButton, -1); });
    subscriptions_.Add(fields_.plusButton.Get(), &Engine::Button::OnReleased, [this] { EndHold(); });
    subscriptions_.Add(fields_.minusButton.Get(), &Engine::Button::OnReleased, [this] { EndHold(); });
    subscriptions_.Add(slider, &Engine::Slider::OnPressed, [this] { dragging_ = true; });
    subscriptions_.Add(slider, &Engine::Slider::OnReleased, [this] {
        dragging_ = false;
        NotifyChanged();
    });
}

void SettingsSlider::OnSliderChanged(float value) {
    SetValue(value);
    // While a finger drags only the display follows; the change is announced on release.
    if (!dragging_)
        NotifyChanged();
}

void SettingsSlider::OnFieldEdited(std::string_view text) {
    float parsed = 0.0f;
    if (!Engine::NumberFormat::TryParseSingle(text, parsed) || !std::isfinite(parsed)) {
        // Unreadable text is replaced by the current value, and nothing is announced.
        SetValue(Value());
        return;
    }
    SetValue(parsed);
    NotifyChanged();
}

void SettingsSlider::Step(int direction) {
    // The click that ends a hold of this button has already been repeated.
    if (last_repeated_direction_ == direction) {
        last_repeated_direction_ = 0;
        return;
    }
    // The slider's notifying setter leads to OnSliderChanged, which rounds the sum, so the error
    // of repeatedly adding 0.1f does not build up.
    if (Engine::Slider* slider = fields_.slider.Get())
        slider->SetValue(slider->Value() + fields_.incrementValue * static_cast<float>(direction));
}

// A missing or disabled button sets direction 0, which keeps Update idle. Clearing the last repeat
// lets a short press still count as one click.
void SettingsSlider::BeginHold(const Engine::WeakHandle<Engine::Button>& button, int direction) {
    const Engine::Button* pressed = button.Get();
    hold_direction_ = pressed != nullptr && pressed->IsInteractable() ? direction : 0;
    last_repeated_direction_ = 0;
    next_repeat_time_ = Engine::Time::UnscaledTime() + std::max(fields_.buttonHoldDelay, 0.0f);
}

void SettingsSlider::Update() {
    if (hold_direction_ == 0 || Engine::Time::UnscaledTime() < next_repeat_time_)
        return;
    last_repeated_direction_ = hold_direction_;
    // Counted from now, not from the missed due time, so a slow frame gives one repeat and no
    // burst. The floor of 0.01 s holds even for a zero interval.
    next_repeat_time_ = Engine::Time::UnscaledTime() + std::max(fields_.buttonRepeatInterval, 0.01f);
    if (Engine::Slider* slider = fields_.slider.Get())
        slider->SetValue(slider->Value() + fields_.incrementValue * static_cast<float>(hold_direction_));
}

// A row hidden during a hold may miss the release, and would otherwise go on stepping when shown
// again.
void SettingsSlider::OnDisable() {
    hold_direction_ = 0;
    last_repeated_direction_ = 0;
}

void SettingsSlider::OnDestroy() {
    // The handlers capture this, so they must go before the object does.
    subscriptions_.Clear();
}

// The row's own listeners run first and receive the value; the shared event follows and carries
// none.
void SettingsSlider::NotifyChanged() {
    changed_.Raise(Value());
    Utilities::Events::UiEventHub::Instance().Raise<Utilities::Events::SettingsChangedEvent>();
}

}  // namespace Lumivane::Prefabs::Settings

#pragma once

// A selectable value between a minimum and a maximum (optionally whole numbers) shown by a fill
// rectangle (its anchors run from the start to the value) and a handle rectangle (anchored at the
// value), in one of four directions. Pressing or dragging on it while interactable moves the value
// to the pointer, measured in the rectangle that holds the handle (or the fill, or the slider).
// OnValueChanged reports every change; SetValueWithoutNotify changes it silently. Main thread only.

#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Slider final : public Selectable, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return min_value_; }
    float MaxValue() const { return max_value_; }
    // The value is clamped into the new range.
    void SetRange(float min_value, float max_value);
    bool WholeNumbers() const { return whole_numbers_; }
    void SetWholeNumbers(bool whole_numbers);
    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);

    float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);
    Event<float>& OnValueChanged() { return on_value_changed_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

  private:
    // Clamped and rounded as the settings say.
    float ClampValue(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void MoveTo(const PointerEventData& event);
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int AxisIndex() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }

    float min_value_ = 0.0f;
    float max_value_ = 1.0f;
    bool whole_numbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    WeakHandle<RectTransform> fill_rect_;
    WeakHandle<RectTransform> handle_rect_;
    Event<float> on_value_changed_;
};

}  // namespace Engine

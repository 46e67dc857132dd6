/*
 * Keeps a value within a range and shows it by moving the anchors of the fill and handle. Setters,
 * range changes and pointer input all end in Set, which clamps, refreshes the visuals and raises
 * the event only on a real change. Pointer positions get there through MoveTo, as a fraction from
 * 0 to 1 along the slider's axis.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Mathf.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Slider::SetRange(float min_value, float max_value) {
    min_value_ = min_value;
    max_value_ = max_value;
    // Setting the current value again fits it to the new range: 0.8 in a range cut to 0..0.5
    // becomes 0.5 and is reported.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole_numbers) {
    whole_numbers_ = whole_numbers;
    Set(value_, true);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    if (Mathf::Approximately(min_value_, max_value_))
        return 0.0f;
    return Mathf::InverseLerp(min_value_, max_value_, value_);
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::Lerp(min_value_, max_value_, normalized));
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_rect_ = fill;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_rect_ = handle;
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // The ends may be given in descending order, while std::clamp requires low not to exceed high.
    const float low = std::min(min_value_, max_value_);
    const float high = std::max(min_value_, max_value_);
    value = std::clamp(value, low, high);
    // In the default rounding mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return whole_numbers_ ? std::nearbyint(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // Comparing after clamping means a drag past the end, or within one whole number, reports
    // nothing. The visuals are still refreshed, because a new range moves the handle even when the
    // value stays.
    if (clamped == value_) {
        UpdateVisuals();
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    if (notify)
        on_value_changed_.Raise(value_);
}

void Slider::UpdateVisuals() {
    const float normalized = NormalizedValue();
    const int axis = AxisIndex();
    if (RectTransform* fill = fill_rect_.Get()) {
        Vector2 anchor_min = fill->AnchorMin();
        Vector2 anchor_max = fill->AnchorMax();
        float& low = axis == 0 ? anchor_min.x : anchor_min.y;
        float& high = axis == 0 ? anchor_max.x : anchor_max.y;
        // At a normalized value of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed. The
        // anchors on the other axis keep what they had.
        low = Reversed() ? 1.0f - normalized : 0.0f;
        high = Reversed() ? 1.0f : normalized;
        fill->SetAnchorsAndPivot(anchor_min, anchor_max, fill->Pivot());
    }
    if (RectTransform* handle = handle_rect_.Get()) {
        Vector2 anchor_min = handle->AnchorMin();
        Vector2 anchor_max = handle->AnchorMax();
        const float at = Reversed() ? 1.0f - normalized : normalized;
        (axis == 0 ? anchor_min.x : anchor_min.y) = at;
        (axis == 0 ? anchor_max.x : anchor_max.y) = at;
        handle->SetAnchorsAndPivot(anchor_min, anchor_max, handle->Pivot());
    }
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    MoveTo(event);
}

void Slider::OnDrag(PointerEventData& event) {
    MoveTo(event);
}

void Slider::MoveTo(const PointerEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    const RectTransform* area = nullptr;
    // The handle comes first in the list and the null test on area keeps the first parent found,
    // so the fill's parent counts only when the handle gives none.
    for (const WeakHandle<RectTransform>& part : {handle_rect_, fill_rect_})
        if (RectTransform* rect = part.Get(); rect != nullptr && area == nullptr)
            area = dynamic_cast<const RectTransform*>(rect->Parent());
    if (area == nullptr)
        area = dynamic_cast<const RectTransform*>(&GetTransform());
    if (area == nullptr)
        return;
    const Vector3 local = area->InverseTransformPoint({event.position.x, event.position.y, 0.0f});
    const Rect rect = area->GetRect();
    const int axis = AxisIndex();
    const float extent = axis == 0 ? rect.width : rect.height;
    if (extent <= 0.0f)
        return;
    // Subtracting the rectangle's near edge makes the result independent of the pivot: local.x 50
    // in a rectangle starting at -100 and 200 wide gives 0.75, which a right-to-left slider turns
    // into 0.25.
    float normalized = axis == 0 ? (local.x - rect.x) / rect.width : (local.y - rect.y) / rect.height;
    normalized = Mathf::Clamp01(normalized);
    SetNormalizedValue(Reversed() ? 1.0f - normalized : normalized);
}

}  // namespace Engine

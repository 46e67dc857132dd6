/*
 * Keeps a selected index over a list of options, mirrors it in a caption label, and builds the
 * popup list on demand. Setters that touch the options, the value or the caption end in
 * RefreshShownValue, which relies on the index being within the options whenever there are any.
 * Show creates a blocker and a list under the canvas root, and their buttons call back into
 * SetValue and Hide. The popup's objects exist only while it is open, and list_ being alive is
 * what counts as expanded.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // The index falls back to 0 without raising the change event, even though the selected option
    // may now be another one.
    if (value_ >= static_cast<int>(options_.size()))
        value_ = 0;
    RefreshShownValue();
}

// Compares after clamping, so listeners hear only real changes: with 3 options and value 2,
// SetValue(7) clamps to 2 and raises nothing.
void Dropdown::SetValue(int index) {
    const int before = value_;
    SetValueWithoutNotify(index);
    if (value_ != before)
        on_value_changed_.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    // The empty case is handled first because clamp needs its upper bound to be no less than its
    // lower one, and size - 1 would be -1.
    value_ = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
    RefreshShownValue();
}

void Dropdown::SetCaption(Label* caption) {
    caption_ = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* caption = caption_.Get())
        caption->SetText(options_.empty() ? std::string_view() : std::string_view(options_[value_]));
}

void Dropdown::OnPointerClick(PointerEventData& /*event*/) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnDisable() {
    // The list and blocker hang under the canvas root and not under this object, so they wouldn't
    // disappear along with it.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Show() {
    Graphic* target = TargetGraphic();
    Canvas* canvas = target != nullptr ? target->GetCanvas() : nullptr;
    // An open list, a target graphic without a canvas or an empty option list leaves everything as
    // it is.
    if (IsExpanded() || canvas == nullptr || options_.empty())
        return;
    RectTransform& root = canvas->GetRectTransform();
    auto* own = dynamic_cast<RectTransform*>(&GetTransform());
    if (own == nullptr)
        return;

    // The blocker covers the whole canvas beneath the list and closes it when tapped.
    GameObject& blocker = GameObject::Create<RectTransform>("Blocker", &root);
    static_cast<RectTransform&>(blocker.GetTransform()).StretchToParent();
    // Fully transparent, yet pointer hits are found on graphics, so the blocker needs one to be
    // tapped. It is created before the list, so it lies beneath it.
    blocker.AddComponent<Graphic>().SetColor(Color::Clear());
    // Handlers hold the dropdown weakly: the rows may outlive it until the end of the frame.
    const WeakHandle<Dropdown> self(this);
    blocker.AddComponent<Button>().OnClick().Add([self] {
        if (Dropdown* dropdown = self.Get())
            dropdown->Hide();
    });
    blocker_ = blocker;

    // The list hangs below the dropdown, placed in the root's space.
    GameObject& list = GameObject::Create<RectTransform>("Dropdown List", &root);
    auto& list_rect = static_cast<RectTransform&>(list.GetTransform());
    const std::array<Vector3, 4> corners = own->GetWorldCorners();
    // Converting the world corners to the root's space takes the canvas scale out again: 100
    // pixels at scale 0.5 are 200 units, the measure the list's size is given in.
    const Vector3 bottom_left = root.InverseTransformPoint(corners[0]);
    const Vector3 bottom_right = root.InverseTransformPoint(corners[3]);
    const float width = bottom_right.x - bottom_left.x;
    const float height = item_height_ * static_cast<float>(options_.size());
    // Update puts a root canvas's pivot at its centre, so centred anchors measure from the origin
    // of the converted points. The top-left pivot then places the list's upper left corner at the
    // dropdown's lower left.
    list_rect.SetAnchorsAndPivot({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 1.0f});
    list_rect.SetSizeDelta({width, height});
    list_rect.SetAnchoredPosition({bottom_left.x, bottom_left.y});
    list.AddComponent<Graphic>().SetColor({0.1f, 0.1f, 0.12f, 0.95f});
    list_ = list;

    const Label* caption = caption_.Get();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        GameObject& item = GameObject::Create<RectTransform>("Item " + options_[i], &list_rect);
        auto& item_rect = static_cast<RectTransform&>(item.GetTransform());
        // Anchored along the list's top edge at full width, so a size delta of 0 means as wide as
        // the list. With height 60, row 2 has its top at -120.
        item_rect.SetAnchorsAndPivot({0, 1}, {1, 1}, {0.5f, 1});
        item_rect.SetSizeDelta({0, item_height_});
        item_rect.SetAnchoredPosition({0, -item_height_ * static_cast<float>(i)});
        item.AddComponent<Graphic>().SetColor(Color::Clear());
        const int index = static_cast<int>(i);
        item.AddComponent<Button>().OnClick().Add([self, index] {
            if (Dropdown* dropdown = self.Get()) {
                // The value is set first, so change listeners run while the list is still open.
                dropdown->SetValue(index);
                dropdown->Hide();
            }
        });
        GameObject& text = GameObject::Create<RectTransform>("Item Label", &item_rect);
        static_cast<RectTransform&>(text.GetTransform()).StretchToParent();
        Label& label = text.AddComponent<Label>();
        // The label lets pointers through to the row's own transparent graphic.
        label.SetRaycastTarget(false);
        if (caption != nullptr) {
            label.SetFont(caption->GetFont());
            label.SetSettings(caption->Settings());
        }
        // Comes after the caption's font so that it overrides it; the font list may be shorter
        // than the options.
        if (i < option_fonts_.size() && option_fonts_[i] != nullptr)
            label.SetFont(option_fonts_[i]);
        label.SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
        label.SetText(options_[i]);
    }
}

// Does nothing when already closed. The handles are reset at once, so IsExpanded is false from
// here on even if the objects last until the end of the frame.
void Dropdown::Hide() {
    if (GameObject* list = list_.Get())
        Object::Destroy(*list);
    if (GameObject* blocker = blocker_.Get())
        Object::Destroy(*blocker);
    list_.Reset();
    blocker_.Reset();
}

}  // namespace Engine

/*
 * Moves a content rectangle by drags, inertia and requested positions, all of which go through
 * MoveContent, where the axis switches, the clamp and the change event are applied. Bounds
 * supplies the measurements, with both rectangles in the viewport's local space so that their
 * edges compare directly. OnDrag records a velocity, and LateUpdate spends it once OnEndDrag has
 * cleared the dragging flag.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/GameObject.h"

namespace Engine {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = viewport_.Get())
        return viewport;
    return dynamic_cast<RectTransform*>(&GetTransform());
}

bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    RectTransform* content_rect = content_.Get();
    RectTransform* view_rect = ViewRect();
    if (content_rect == nullptr || view_rect == nullptr)
        return false;
    view = view_rect->GetRect();
    const std::array<Vector3, 4> corners = content_rect->GetWorldCorners();
    // Corners 0 and 2 are the bottom-left and top-right ones, which describe the whole box as long
    // as the content is not rotated against the viewport.
    const Vector3 min = view_rect->InverseTransformPoint(corners[0]);
    const Vector3 max = view_rect->InverseTransformPoint(corners[2]);
    content = Rect::MinMaxRect(min.x, min.y, max.x, max.y);
    return true;
}

Vector2 ScrollRect::ClampOffset() const {
    Rect content, view;
    if (!Bounds(content, view))
        return Vector2::Zero();
    // Gives the signed shift that closes a gap along one axis. In a view 0..200, content at
    // 30..330 needs -30, content at -150..150 needs +50, and content at -50..250 covers both ends
    // and needs 0.
    auto axis = [](float content_min, float content_max, float view_min, float view_max) {
        if (content_max - content_min <= view_max - view_min)
            return view_min - content_min;  // small content rests at the start
        if (content_min > view_min)
            return view_min - content_min;
        if (content_max < view_max)
            return view_max - content_max;
        return 0.0f;
    };
    // A vertical list rests at its top, the end its items start from.
    float y = 0.0f;
    if (content.height <= view.height)
        y = view.YMax() - content.YMax();
    else
        y = axis(content.YMin(), content.YMax(), view.YMin(), view.YMax());
    return {axis(content.XMin(), content.XMax(), view.XMin(), view.XMax()), y};
}

void ScrollRect::MoveContent(Vector2 offset) {
    RectTransform* content = content_.Get();
    if (content == nullptr)
        return;
    if (!horizontal_)
        offset.x = 0.0f;
    if (!vertical_)
        offset.y = 0.0f;
    const Vector2 before = content->AnchoredPosition();
    // The move comes before the clamp because ClampOffset measures the content where it now
    // stands.
    content->SetAnchoredPosition(before + offset);
    if (movement_ == MovementType::Clamped) {
        Vector2 clamp = ClampOffset();
        // ClampOffset measures both axes, so a disabled one is cleared again here; otherwise the
        // clamp itself could shift the content along it.
        if (!horizontal_)
            clamp.x = 0.0f;
        if (!vertical_)
            clamp.y = 0.0f;
        if (clamp.x != 0.0f || clamp.y != 0.0f) {
            content->SetAnchoredPosition(content->AnchoredPosition() + clamp);
            // Reaching an edge ends the glide on that axis only; the other keeps its speed.
            if (clamp.x != 0.0f)
                velocity_.x = 0.0f;
            if (clamp.y != 0.0f)
                velocity_.y = 0.0f;
        }
    }
    // Compared after the clamp, so a push against an edge that is wholly undone raises no event.
    if (!(content->AnchoredPosition() == before))
        on_value_changed_.Raise(NormalizedPosition());
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect content, view;
    if (!Bounds(content, view))
        return Vector2::Zero();
    auto axis = [](float content_min, float content_size, float view_min, float view_size) {
        const float range = content_size - view_size;
        // Content 500 wide in a view of 200 has a range of 300; with its left edge 150 before the
        // view's, the result is 0.5. Without a range the result is 0, which also avoids dividing
        // by zero.
        return range > 0.0f ? (view_min - content_min) / range : 0.0f;
    };
    return {axis(content.XMin(), content.width, view.XMin(), view.width),
            axis(content.YMin(), content.height, view.YMin(), view.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Rect content, view;
    if (!Bounds(content, view))
        return;
    // The inverse of NormalizedPosition: 0.5 over a range of 300 puts the content's left edge 150
    // before the view's. Velocity is left alone, so a running glide carries on from the new place
    // unless StopMovement is called.
    const float target_x = view.XMin() - position.x * std::fmax(content.width - view.width, 0.0f);
    const float target_y = view.YMin() - position.y * std::fmax(content.height - view.height, 0.0f);
    MoveContent({target_x - content.XMin(), target_y - content.YMin()});
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    dragging_ = true;
    velocity_ = Vector2::Zero();
    // From the press, so the distance travelled before the drag began counts too.
    last_drag_position_ = event.press_position;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    RectTransform* view = ViewRect();
    if (view == nullptr)
        return;
    // Screen movement in the viewport's units.
    const Vector3 from = view->InverseTransformPoint({last_drag_position_.x, last_drag_position_.y, 0.0f});
    const Vector3 to = view->InverseTransformPoint({event.position.x, event.position.y, 0.0f});
    last_drag_position_ = event.position;
    const Vector2 offset{to.x - from.x, to.y - from.y};
    MoveContent(offset);
    const float dt = Time::UnscaledDeltaTime();
    // With no time elapsed the previous velocity stands, as there is nothing to divide by.
    if (dt > 0.0f)
        velocity_ = offset / dt;
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (dragging_ || !inertia_) {
        if (!inertia_)
            velocity_ = Vector2::Zero();
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    // The squared length is compared, so the glide ends once its speed falls below 1 unit per
    // second.
    if (dt <= 0.0f || velocity_.SqrMagnitude() < 1.0f) {
        velocity_ = Vector2::Zero();
        return;
    }
    MoveContent(velocity_ * dt);
    // The power makes the decay independent of frame rate: at 0.135, two steps of half a second
    // each keep about 0.367, together 0.135.
    velocity_ *= std::pow(deceleration_rate_, dt);
}

}  // namespace Engine

/*
 * Keeps a scroll position counted in items and changes it by drags, jumps and timed animation.
 * Each change passes through Move, which raises the value event only when the position differs.
 * Releasing a drag starts a ScrollTo to the nearest item; Update advances it and raises the
 * selection event on arrival.
 */
#include "engine/ui/Scroller.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

void Scroller::SetTotalCount(int count) {
    total_count_ = std::max(count, 0);
    Move(Clamp(position_));
}

float Scroller::Clamp(float position) const {
    if (looping_)
        return position;
    return std::clamp(position, 0.0f, static_cast<float>(std::max(total_count_ - 1, 0)));
}

void Scroller::Move(float position) {
    if (position == position_)
        return;
    position_ = position;
    on_value_changed_.Raise(position_);
}

int Scroller::SelectionOf(float position) const {
    if (total_count_ <= 0)
        return -1;
    const int index = static_cast<int>(std::nearbyint(position));
    if (!looping_)
        return std::clamp(index, 0, total_count_ - 1);
    // The second modulo brings negative indices into range: with 5 items, -1 becomes -1 + 5 = 4.
    return ((index % total_count_) + total_count_) % total_count_;
}

void Scroller::JumpTo(float position) {
    animating_ = false;
    Move(Clamp(position));
}

void Scroller::ScrollTo(int index, float seconds, Ease ease) {
    const float target = Clamp(static_cast<float>(index));
    if (seconds <= 0.0f) {
        JumpTo(target);
        // JumpTo raises no selection event, so it is raised here. Returning early also keeps a
        // zero duration out of the division in Update.
        on_selection_changed_.Raise(SelectionOf(target));
        return;
    }
    animating_ = true;
    animation_from_ = position_;
    animation_to_ = target;
    animation_time_ = 0.0f;
    animation_duration_ = seconds;
    animation_ease_ = ease;
}

void Scroller::OnBeginDrag(PointerEventData& /*event*/) {
    dragging_ = true;
    // Stops Update from pulling against the pointer; the interrupted animation raises no selection
    // event.
    animating_ = false;
}

void Scroller::OnDrag(PointerEventData& event) {
    if (!dragging_ || cell_size_ <= 0.0f)
        return;
    // Pointer travel in the scroller's own units; dragging towards +x (or +y) shows earlier items.
    const Vector3 scale = GetTransform().LossyScale();
    const float travel = axis_ == Axis::Horizontal ? event.delta.x / (scale.x != 0.0f ? scale.x : 1.0f)
                                                   : event.delta.y / (scale.y != 0.0f ? scale.y : 1.0f);
    // A travel of 50 with cells of 100 moves the position back by half an item.
    Move(Clamp(position_ - travel / cell_size_));
}

void Scroller::OnEndDrag(PointerEventData& /*event*/) {
    dragging_ = false;
    ScrollTo(static_cast<int>(std::nearbyint(position_)), snap_duration_);
}

void Scroller::Update() {
    if (!animating_)
        return;
    animation_time_ += Time::UnscaledDeltaTime();
    const float t = std::min(animation_time_ / animation_duration_, 1.0f);
    Move(animation_from_ + (animation_to_ - animation_from_) * EaseValue(animation_ease_, t));
    if (t >= 1.0f) {
        // Cleared before the event, so an animation started by a handler is not cancelled here.
        animating_ = false;
        on_selection_changed_.Raise(SelectionOf(animation_to_));
    }
}

}  // namespace Engine

/*
 * Places the active children of a rectangle in one row or column. SetLayout makes two passes: the
 * first sizes the children and adds up the run's length, which the second needs to align the run
 * before it places them. Both passes must skip the same children, or the run would not match what
 * is placed. Rebuild applies this to a whole tree.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// Negative free space is let through: content 20 longer than the room starts 10 before the edge
// when centred and 20 before it at the end.
float AlignOffset(float free_space, int alignment) {
    // alignment: 0 start, 1 centre, 2 end.
    return alignment == 0 ? 0.0f : (alignment == 1 ? free_space * 0.5f : free_space);
}

ILayoutElement* LayoutElementOf(const Transform& transform) {
    // The first enabled element in component order decides; disabled ones are passed over.
    for (Component* component : transform.GetGameObject().Components())
        if (auto* element = dynamic_cast<ILayoutElement*>(component);
            element != nullptr && component->Enabled())
            return element;
    return nullptr;
}

}  // namespace

void LayoutGroup::SetLayout() {
    auto* parent = dynamic_cast<RectTransform*>(&GetTransform());
    if (parent == nullptr)
        return;
    const Vector2 size = parent->Size();
    const float inner_width = size.x - padding_.left - padding_.right;
    const float inner_height = size.y - padding_.top - padding_.bottom;
    const bool vertical = axis_ == Axis::Vertical;

    // First the children's sizes and the length of the run along the axis.
    float run = 0.0f;
    int count = 0;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&parent->GetChild(i));
        if (child == nullptr || !child->GetGameObject().ActiveSelf())
            continue;
        // A child without a layout element keeps its own size even when the group controls sizes.
        if (ILayoutElement* element = LayoutElementOf(*child)) {
            if (control_width_)
                child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, element->PreferredWidth());
            if (control_height_)
                child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, element->PreferredHeight());
        }
        child->SetAnchorMin({0.0f, 1.0f});
        child->SetAnchorMax({0.0f, 1.0f});
        run += vertical ? child->Size().y : child->Size().x;
        ++count;
    }
    // Gaps lie only between children: three of 50 with a spacing of 10 make 150 + 20 = 170. The
    // check keeps an empty group from adding a gap of -1 times the spacing.
    if (count > 1)
        run += spacing_ * static_cast<float>(count - 1);

    const int h_align = static_cast<int>(horizontal_);
    const int v_align = static_cast<int>(vertical_);
    // In a row 400 wide with a padding of 10 on both sides, a centred run of 170 starts at 10 +
    // (380 - 170) / 2 = 115.
    float cursor = vertical ? padding_.top + AlignOffset(inner_height - run, v_align)
                            : padding_.left + AlignOffset(inner_width - run, h_align);
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(&parent->GetChild(i));
        if (child == nullptr || !child->GetGameObject().ActiveSelf())
            continue;
        const Vector2 child_size = child->Size();
        // The top-left corner of the child, measured right and down from the parent's top-left.
        const float left =
            vertical ? padding_.left + AlignOffset(inner_width - child_size.x, h_align) : cursor;
        const float down =
            vertical ? cursor : padding_.top + AlignOffset(inner_height - child_size.y, v_align);
        const Vector2 pivot = child->Pivot();
        // The position is that of the pivot, and y grows upward, hence the minus signs. With pivot
        // (0.5, 0.5), a child of 100 by 40 at left 10 and down 20 goes to (60, -40).
        child->SetAnchoredPosition({left + pivot.x * child_size.x, -down - (1.0f - pivot.y) * child_size.y});
        cursor += (vertical ? child_size.y : child_size.x) + spacing_;
    }
}

void LayoutGroup::Rebuild(RectTransform& root) {
    // The parent goes before its children because it may resize them, and a nested group reads its
    // own size when it lays out. A disabled group is skipped, but its descendants are still
    // visited.
    if (LayoutGroup* group = root.GetComponent<LayoutGroup>();
        group != nullptr && group->IsActiveAndEnabled())
        group->SetLayout();
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&root.GetChild(i)))
            Rebuild(*child);
}

}  // namespace Engine

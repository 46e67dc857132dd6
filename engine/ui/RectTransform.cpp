/*
 * Derives sizes and local positions from the stored anchored values. Each setter stores its value
 * and calls ApplyLayout, which rewrites this rectangle's local position and then descends into
 * child rectangles, because their places depend on this one's size and pivot. Size is not stored
 * but worked out up the parent chain on each call, so it needs no refresh.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Engine {

RectTransform& RectTransform::CreateChild(std::string_view name,
                                          Transform& parent,
                                          Vector2 position,
                                          Vector2 size,
                                          Vector2 anchor,
                                          Vector2 pivot) {
    GameObject& object = GameObject::Create<RectTransform>(name, &parent);
    auto& rect = static_cast<RectTransform&>(object.GetTransform());
    // Both anchors are the same point, so the anchor box has no extent and the size delta alone is
    // the size.
    rect.SetAnchorsAndPivot(anchor, anchor, pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    anchor_min_ = anchor;
    ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    anchor_max_ = anchor;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size_delta) {
    size_delta_ = size_delta;
    ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchored_position_ = position;
    ApplyLayout();
}

void RectTransform::SetAnchorsAndPivot(Vector2 anchor_min, Vector2 anchor_max, Vector2 pivot) {
    // All three are stored before the single layout pass, so no child is placed against a
    // half-changed rectangle.
    anchor_min_ = anchor_min;
    anchor_max_ = anchor_max;
    pivot_ = pivot;
    ApplyLayout();
}

const RectTransform* RectTransform::ParentRect() const {
    return dynamic_cast<const RectTransform*>(Parent());
}

Vector2 RectTransform::Size() const {
    const RectTransform* parent = ParentRect();
    const Vector2 parent_size = parent != nullptr ? parent->Size() : Vector2::Zero();
    // Anchors 0.25..0.75 in a parent 400 wide span 200, and a size delta of -20 leaves 180.
    // Without a parent rectangle only the size delta remains.
    return Vector2::Scale(parent_size, anchor_max_ - anchor_min_) + size_delta_;
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const {
    local = Vector2::Zero();
    // Canvas world space is pixels of what the canvas fills: the screen, or the camera's viewport.
    const Vector2 world = camera != nullptr ? screen - camera->PixelRect().Position() : screen;
    const Matrix4x4 to_world = LocalToWorldMatrix();
    // A zero scale on an axis leaves the matrix without an inverse; local then keeps the zero
    // written at the start.
    if (to_world.Determinant() == 0.0f)
        return false;
    const Vector3 point = to_world.Inverse().MultiplyPoint3x4({world.x, world.y, 0.0f});
    local = {point.x, point.y};
    return true;
}

Rect RectTransform::GetRect() const {
    const Vector2 size = Size();
    // The offset keeps the pivot at the local origin: pivot (0.5, 0) and size 200 by 100 give x
    // -100..100 and y 0..100.
    return Rect(-Vector2::Scale(pivot_, size), size);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parent_size = parent != nullptr ? parent->Size() : Vector2::Zero();
    Vector2 delta = size_delta_;
    // Solves Size for the delta: with anchors 0..1 in a parent 300 wide, a width of 250 needs -50.
    // The other axis keeps its delta.
    if (axis == Axis::Horizontal)
        delta.x = size - parent_size.x * (anchor_max_.x - anchor_min_.x);
    else
        delta.y = size - parent_size.y * (anchor_max_.y - anchor_min_.y);
    SetSizeDelta(delta);
}

void RectTransform::StretchToParent() {
    anchor_min_ = Vector2::Zero();
    anchor_max_ = Vector2::One();
    pivot_ = {0.5f, 0.5f};
    size_delta_ = Vector2::Zero();
    anchored_position_ = Vector2::Zero();
    ApplyLayout();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect rect = GetRect();
    return {
        TransformPoint({rect.XMin(), rect.YMin(), 0.0f}), TransformPoint({rect.XMin(), rect.YMax(), 0.0f}),
        TransformPoint({rect.XMax(), rect.YMax(), 0.0f}), TransformPoint({rect.XMax(), rect.YMin(), 0.0f})};
}

void RectTransform::ApplyLayout() {
    if (const RectTransform* parent = ParentRect()) {
        const Rect parent_rect = parent->GetRect();
        // The reference point lies at the pivot's fraction of the anchor box: anchors 0.2..0.6
        // with pivot 0.5 give 0.4. In a parent running from -100 to 100, an anchored position of
        // 10 then lands at -100 + 80 + 10 = -10.
        const Vector2 anchor_reference{
            anchor_min_.x + (anchor_max_.x - anchor_min_.x) * pivot_.x,
            anchor_min_.y + (anchor_max_.y - anchor_min_.y) * pivot_.y,
        };
        const Vector2 position =
            parent_rect.Min() + Vector2::Scale(parent_rect.Size(), anchor_reference) + anchored_position_;
        SetLocalPosition({position.x, position.y, LocalPosition().z});
    } else {
        SetLocalPosition({anchored_position_.x, anchored_position_.y, LocalPosition().z});
    }
    // A child with a plain Transform ends the descent. Rectangles below it see an empty parent, so
    // a change here cannot move them within their parent.
    for (std::size_t i = 0; i < ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&GetChild(i)))
            child->ApplyLayout();
}

}  // namespace Engine

#pragma once

// A scroll view: dragging moves its content rectangle inside its viewport along the enabled
// axes, clamped so the content never uncovers the viewport (or unrestricted), and a released drag
// glides on with a velocity that decays by the deceleration rate per second (on unscaled time).
// The normalised position runs 0..1 per axis (x from the left end, y from the bottom end) and
// OnValueChanged reports it whenever the content moves. A content smaller than the viewport stays
// at its normalised position 0 along that axis. Main thread only.

#include "engine/base/Event.h"
#include "engine/core/WeakHandle.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ScrollRect final : public Component,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* Content() const { return content_.Get(); }
    // The rectangle the content is seen through; this object's own when unset.
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    void SetAxes(bool horizontal, bool vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    void SetMovementType(MovementType type) { movement_ = type; }
    void SetInertia(bool inertia) { inertia_ = inertia; }
    // The share of velocity left after one second.
    void SetDecelerationRate(float rate) { deceleration_rate_ = rate; }

    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vector2::Zero(); }
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    Event<Vector2>& OnValueChanged() { return on_value_changed_; }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

  protected:
    void LateUpdate() override;

  private:
    RectTransform* ViewRect() const;
    // The content's and the viewport's rectangles in the viewport's local space.
    bool Bounds(Rect& content, Rect& view) const;
    // Moves the content's anchored position by offset (along enabled axes), clamped as set.
    void MoveContent(Vector2 offset);
    // How far the content must move to stop uncovering the viewport.
    Vector2 ClampOffset() const;

    WeakHandle<RectTransform> content_;
    WeakHandle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Clamped;
    bool inertia_ = true;
    float deceleration_rate_ = 0.135f;
    bool dragging_ = false;
    Vector2 velocity_;
    Vector2 last_drag_position_;
    Event<Vector2> on_value_changed_;
};

}  // namespace Engine

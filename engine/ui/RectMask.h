#pragma once

// Clips the graphics below it to its rectangle, with edges that fade out over the softness (in
// canvas units, per axis) instead of cutting hard; pointers outside the rectangle do not reach
// what it clips. Masks nest by intersecting. The clip is an axis-aligned box in canvas space, so
// it suits unrotated viewports (scroll views, marquees). Main thread only.

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

class Transform;

// The box a graphic is clipped to, in world (overlay: screen) units, and its soft edge.
struct ClipRect {
    Rect rect;
    Vector2 softness;
    bool enabled = false;

    bool Contains(Vector2 point) const { return !enabled || rect.Contains(point); }
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

class RectMask final : public Component {
  public:
    Vector2 Softness() const { return softness_; }
    void SetSoftness(Vector2 softness) { softness_ = softness; }

    // The world box of this mask's rectangle.
    Rect WorldRect() const;

    // The intersection of every enabled mask on transform's ancestors (transform itself
    // included); disabled when there is none.
    static ClipRect ClipFor(const Transform& transform);

  private:
    Vector2 softness_;
};

}  // namespace Engine

#pragma once

// The transform of a UI object: a rectangle placed in its parent's rectangle by anchors (a
// normalised box of the parent's rectangle), a pivot (the normalised point of the rectangle that
// its position refers to), a size delta (what the rectangle adds to the anchor box) and an
// anchored position (the pivot's offset from the anchor reference point). The anchored values are
// what is kept; the local position follows from them and the parent's rectangle, and is written
// again whenever any of them (or an ancestor's rectangle) changes through these setters, and on
// every canvas update. Under a parent that is no RectTransform the parent's rectangle is empty.
// Main thread only.

#include <array>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Camera;

class RectTransform final : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };

    // A new object under `parent` whose rectangle of `size` sits at `position` from `anchor` (the
    // parent's centre by default) by its `pivot`: how the code that builds templates and scenes
    // makes its UI objects.
    static RectTransform& CreateChild(std::string_view name,
                                      Transform& parent,
                                      Vector2 position,
                                      Vector2 size,
                                      Vector2 anchor = {0.5f, 0.5f},
                                      Vector2 pivot = {0.5f, 0.5f});

    Vector2 AnchorMin() const { return anchor_min_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return anchor_max_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return size_delta_; }
    void SetSizeDelta(Vector2 size_delta);
    Vector2 AnchoredPosition() const { return anchored_position_; }
    void SetAnchoredPosition(Vector2 position);
    // Anchors and pivot in one step, as object builders set them.
    void SetAnchorsAndPivot(Vector2 anchor_min, Vector2 anchor_max, Vector2 pivot);

    // The rectangle in local space: its origin is the pivot.
    Rect GetRect() const;
    Vector2 Size() const;
    // Sets the size delta so that the rectangle has size along axis with the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Stretches to the parent's rectangle (anchors 0..1, no size delta, centred).
    void StretchToParent();
    // The point of this rectangle's local space under a screen point (pixels from the bottom
    // left). camera: the camera a screen-space-camera canvas is drawn by, whose viewport the
    // canvas fills; null for overlays, which fill the screen. False when the transform cannot be
    // inverted.
    bool ScreenPointToLocalPoint(Vector2 screen, const Camera* camera, Vector2& local) const;

    // The rectangle's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;

    // Rewrites the local x and y of this rectangle and of every rectangle below it from their
    // anchored values (z is kept).
    void ApplyLayout();

  private:
    const RectTransform* ParentRect() const;

    Vector2 anchor_min_{0.5f, 0.5f};
    Vector2 anchor_max_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 size_delta_{100.0f, 100.0f};
    Vector2 anchored_position_;
};

}  // namespace Engine

#pragma once

// Places the active children of its rectangle in a row or a column: padding, spacing, the
// alignment of the whole run inside the rectangle, and optionally the children's sizes set to
// what they prefer (see ILayoutElement; children without one keep their size). Children are
// anchored at the parent's top-left corner. The canvas lays out every group once per update,
// parents before children; Rebuild does it at once (a menu that must read laid-out positions on
// the frame it opens). Main thread only.

#include "engine/core/Component.h"
#include "engine/text/TextSettings.h"

namespace Engine {

class RectTransform;

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup final : public Component {
  public:
    enum class Axis { Horizontal, Vertical };

    Axis GetAxis() const { return axis_; }
    void SetAxis(Axis axis) { axis_ = axis; }
    const LayoutPadding& Padding() const { return padding_; }
    void SetPadding(const LayoutPadding& padding) { padding_ = padding; }
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { spacing_ = spacing; }
    void SetChildAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }
    void SetChildControlsSize(bool width, bool height) {
        control_width_ = width;
        control_height_ = height;
    }

    // Positions the children now.
    void SetLayout();
    // Lays out every enabled group in root's subtree, parents first.
    static void Rebuild(RectTransform& root);

  private:
    Axis axis_ = Axis::Vertical;
    LayoutPadding padding_;
    float spacing_ = 0.0f;
    HorizontalAlignment horizontal_ = HorizontalAlignment::Left;
    VerticalAlignment vertical_ = VerticalAlignment::Top;
    bool control_width_ = false;
    bool control_height_ = false;
};

}  // namespace Engine

#pragma once

// A UI graphic that draws an anti-aliased rounded rectangle in its tint colour, optionally with a
// border: a fan over the inner outline and a fringe one physical pixel wide that fades out, or
// with a border an outer fade, the border band, a soft step to the fill and the fill. Corners get
// about one segment per 3 physical pixels of arc (1 to 64). A rectangle without area (zero or
// negative width or height) draws nothing. Clipped by masks like any graphic. Main thread only.

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace Lumivane::Utilities::UI {

class RoundedRectGraphic final : public Engine::Graphic {
  public:
    float CornerRadius() const { return corner_radius_; }
    float BorderWidth() const { return border_width_; }
    Engine::Color BorderColor() const { return border_color_; }
    // Stores the three values and rebuilds the geometry.
    void SetStyle(float corner_radius, float border_width, Engine::Color border_color);

  protected:
    void OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) override;

  private:
    float corner_radius_ = 24.0f;
    float border_width_ = 0.0f;
    Engine::Color border_color_ = Engine::Color::White();
};

}  // namespace Lumivane::Utilities::UI

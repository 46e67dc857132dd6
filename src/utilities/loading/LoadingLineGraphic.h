#pragma once

// A line of the loading screen that fades out along its length: one quad over the graphic's
// rectangle with the graphic's colour on the opaque side and the same colour at alpha 0 on the
// other. Main thread only.

#include "engine/ui/Graphic.h"

namespace Lumivane::Utilities::Loading {

class LoadingLineGraphic final : public Engine::Graphic {
  public:
    bool OpaqueOnRight() const { return opaque_on_right_; }
    void SetOpaqueOnRight(bool opaque_on_right);

  protected:
    // Vertices bottom-left, top-left, top-right, bottom-right; triangles (0, 1, 2) and (2, 3, 0).
    void OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) override;

  private:
    bool opaque_on_right_ = false;
};

}  // namespace Lumivane::Utilities::Loading

#pragma once

// The loading screen's spinner: an arc of 285 degrees, 2 units wide, drawn as a strip of 48
// segments whose alpha fades towards its start; the loading screen turns it. Main thread only.

#include "engine/ui/Graphic.h"

namespace Lumivane::Utilities::Loading {

class LoadingSpinnerGraphic final : public Engine::Graphic {
  public:
    static constexpr int kSegments = 48;
    static constexpr float kArcDegrees = 285.0f;
    static constexpr float kWidth = 2.0f;

  protected:
    // Centre the rectangle's centre, outer radius half the smaller side, inner radius 2 less (at
    // least 0); vertex 2k inner and 2k + 1 outer for k = 0..48, counter-clockwise from +x.
    void OnPopulateMesh(Engine::VertexHelper& mesh, const Engine::Rect& rect) override;
};

}  // namespace Lumivane::Utilities::Loading

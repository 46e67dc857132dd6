#pragma once

// Draws the canvases in the render pipeline. The feature for overlays runs at the end of the
// last camera that draws to the screen and draws every overlay canvas (and every camera canvas
// without a camera) by sorting order; the feature for camera canvases runs after a camera's
// transparent objects and draws the canvases that name it. The first draw of a frame updates
// the canvases (fit, layout, draw lists) for the screen size. Add both with AddTo. Main thread
// only.

#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/RenderFeature.h"
#include "engine/ui/Canvas.h"

namespace Engine {

class RenderPipeline;

class UIRenderFeature final : public RenderFeature {
  public:
    explicit UIRenderFeature(RenderMode mode) : mode_(mode) {}

    // Adds the overlay and the camera-canvas features to pipeline.
    static void AddTo(RenderPipeline& pipeline);

    RenderStage Stage() const override {
        return mode_ == RenderMode::ScreenSpaceOverlay ? RenderStage::AfterRendering
                                                       : RenderStage::AfterTransparents;
    }
    void Record(RenderContext& context) override;

  private:
    RenderMode mode_;
};

}  // namespace Engine

#pragma once

// The post-processing pass of the lens distortion: when a base camera renders post-processing and
// the camera's blended lens distortion is active, it draws the camera's picture bent into a new
// colour texture, which becomes the camera's picture. The pipeline runs it at its PostProcessing
// stage; its material is made on first use. Main thread only.

#include "engine/core/WeakHandle.h"
#include "engine/render/Material.h"

namespace Engine {

class RenderContext;

class LensDistortionPass {
  public:
    // Asks for the intermediate colour when the pass will draw for the context's camera.
    void Setup(RenderContext& context);
    void Record(RenderContext& context);

  private:
    static bool Applies(const RenderContext& context);

    WeakHandle<Material> material_;
};

}  // namespace Engine

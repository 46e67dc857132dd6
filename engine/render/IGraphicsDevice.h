#pragma once

// What Graphics needs of the GPU device to draw outside the cameras' frames: bind a target,
// clear it, run one draw with identity view and projection, and fill a target's mip chain.
// The device registers itself with Graphics while it exists. Main thread only.

#include "engine/math/Color.h"
#include "engine/render/DrawCommand.h"

namespace Engine {

class RenderTarget;

class IGraphicsDevice {
  public:
    virtual ~IGraphicsDevice() = default;

    // Null: the window's framebuffer. The viewport covers the whole target.
    virtual void BindRenderTarget(RenderTarget* target) = 0;
    virtual void ClearColor(Color color) = 0;
    // Into the bound target; the draw's own target field is not read.
    virtual void DrawNow(const DrawCommand& draw) = 0;
    virtual void GenerateMips(RenderTarget& target) = 0;
};

}  // namespace Engine

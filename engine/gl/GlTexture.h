#pragma once

// The GL side of a texture: a texture name and the texture version it holds, and for render
// targets the framebuffer with its depth and stencil buffer. Owned by the texture.
// Main thread only.

#include <epoxy/gl.h>

#include <cstdint>

#include "engine/gl/GlResourceOwner.h"
#include "engine/render/GpuResource.h"

namespace Engine {

class GlTexture final : public GpuResource, public GlResourceOwner {
  public:
    explicit GlTexture(GlContextWatch context);
    ~GlTexture() override;

    GLuint texture = 0;
    // Render targets only.
    GLuint framebuffer = 0;
    GLuint depth_stencil = 0;
    std::uint32_t version = 0;
};

}  // namespace Engine

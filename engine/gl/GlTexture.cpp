/*
 * Makes only the texture name; framebuffer and depth_stencil stay 0 until set from outside, and
 * the destructor deletes whichever were set.
 */
#include "engine/gl/GlTexture.h"

namespace Engine {

GlTexture::GlTexture(GlContextWatch context) : GlResourceOwner(std::move(context)) {
    glGenTextures(1, &texture);
}

GlTexture::~GlTexture() {
    if (!ContextAlive())
        return;
    glDeleteTextures(1, &texture);
    if (framebuffer != 0)
        glDeleteFramebuffers(1, &framebuffer);
    if (depth_stencil != 0)
        glDeleteRenderbuffers(1, &depth_stencil);
}

}  // namespace Engine

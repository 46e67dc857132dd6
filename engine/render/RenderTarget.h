#pragma once

// An off-screen colour buffer (RGBA8) with a depth and stencil buffer, that a camera draws into
// instead of the window and that materials can sample. An asset in the object store.
// Main thread only.

#include <string_view>

#include "engine/render/Texture.h"

namespace Engine {

class RenderTarget final : public Texture {
  public:
    RenderTarget() = default;
    // Throws ArgumentOutOfRangeException for sizes below 1.
    static RenderTarget& Create(std::string_view name, int width, int height);

    void Resize(int width, int height);
};

}  // namespace Engine

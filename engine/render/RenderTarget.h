#pragma once

// An off-screen colour buffer (RGBA8, or half-float RGBA for values above 1) with a depth and
// stencil buffer, that a camera or an immediate pass (Graphics) draws into instead of the window
// and that materials can sample, optionally with a mip chain made on request. An asset in the
// object store. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/render/Texture.h"

namespace Engine {

enum class RenderTargetFormat : std::uint8_t {
    RGBA8,
    RGBAHalf,
};

class RenderTarget final : public Texture {
  public:
    RenderTarget() = default;
    // Throws ArgumentOutOfRangeException for sizes below 1.
    static RenderTarget& Create(std::string_view name, int width, int height);

    void Resize(int width, int height);

    RenderTargetFormat Format() const { return format_; }
    void SetFormat(RenderTargetFormat format);
    // With mips on, sampling is trilinear and Graphics::GenerateMips fills the chain.
    bool UseMipMaps() const { return use_mips_; }
    void SetUseMipMaps(bool use_mips);

  private:
    RenderTargetFormat format_ = RenderTargetFormat::RGBA8;
    bool use_mips_ = false;
};

}  // namespace Engine

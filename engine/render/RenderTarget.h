#pragma once

// An off-screen colour buffer (RGBA8, or half-float RGBA for values above 1) with a depth and
// stencil buffer, that a camera or an immediate pass (Graphics) draws into instead of the window
// and that materials can sample, optionally with a mip chain made on request. A depth format
// makes it a depth texture instead: a camera frame's depth attachment (with stencil) or a depth
// copy that passes sample (depth in the red channel, point sampled), written only through depth.
// An asset in the object store. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/render/Texture.h"

namespace Engine {

enum class RenderTargetFormat : std::uint8_t {
    RGBA8,
    RGBAHalf,
    // A single 32-bit float depth channel.
    Depth,
    // 24-bit depth with 8-bit stencil.
    DepthStencil,
};

class RenderTarget final : public Texture {
  public:
    RenderTarget() = default;
    // Throws ArgumentOutOfRangeException for sizes below 1.
    static RenderTarget& Create(std::string_view name, int width, int height);

    void Resize(int width, int height);

    RenderTargetFormat Format() const { return format_; }
    void SetFormat(RenderTargetFormat format);
    bool IsDepth() const {
        return format_ == RenderTargetFormat::Depth || format_ == RenderTargetFormat::DepthStencil;
    }
    // Colour targets carry their own depth and stencil buffer unless it is switched off (for
    // targets that only full-screen passes fill, or that draw with a separate depth texture).
    bool HasDepthBuffer() const { return depth_buffer_; }
    void SetHasDepthBuffer(bool depth_buffer);
    // With mips on, sampling is trilinear and Graphics::GenerateMips fills the chain.
    bool UseMipMaps() const { return use_mips_; }
    void SetUseMipMaps(bool use_mips);

  private:
    RenderTargetFormat format_ = RenderTargetFormat::RGBA8;
    bool use_mips_ = false;
    bool depth_buffer_ = true;
};

}  // namespace Engine

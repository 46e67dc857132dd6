#pragma once

// What materials sample: a size, a filter and a wrap mode, and the device's copy. Texture2D
// holds pixels on the CPU; RenderTarget is drawn into by cameras. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/GpuResource.h"

namespace Engine {

enum class FilterMode : std::uint8_t {
    Point,
    Bilinear,
};

enum class TextureWrapMode : std::uint8_t {
    Repeat,
    Clamp,
};

class Texture : public Object {
  public:
    int Width() const { return width_; }
    int Height() const { return height_; }
    FilterMode Filter() const { return filter_; }
    void SetFilter(FilterMode filter) { filter_ = filter, ++version_; }
    TextureWrapMode Wrap() const { return wrap_; }
    void SetWrap(TextureWrapMode wrap) { wrap_ = wrap, ++version_; }

    // For the device: changes whenever pixels, size or sampling change.
    std::uint32_t Version() const { return version_; }
    GpuResource* GetGpuResource() const { return gpu_.get(); }
    void SetGpuResource(std::unique_ptr<GpuResource> resource) { gpu_ = std::move(resource); }

  protected:
    Texture() = default;
    void SetSize(int width, int height) { width_ = width, height_ = height, ++version_; }
    void Touch() { ++version_; }

  private:
    int width_ = 0;
    int height_ = 0;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    std::uint32_t version_ = 1;
    std::unique_ptr<GpuResource> gpu_;
};

}  // namespace Engine

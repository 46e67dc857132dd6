#pragma once

// A texture of RGBA8 pixels kept on the CPU. Row 0 is the bottom row (texture coordinate v = 0),
// so images read top-first are flipped on load. Pixel edits reach the GPU after Apply.
// An asset in the object store. Main thread only.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace Engine {

class Texture2D final : public Texture {
  public:
    Texture2D() = default;
    // A new texture of that size, every pixel transparent black. Throws
    // ArgumentOutOfRangeException for sizes below 1.
    static Texture2D& Create(std::string_view name, int width, int height);
    // Reads a PNG file; throws InvalidDataException when it cannot be read.
    static Texture2D& LoadPng(std::string_view name, const std::filesystem::path& path);

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Replaces all pixels, bottom row first; the span must hold width * height entries.
    void SetPixels(std::span<const Color32> pixels);
    std::span<const Color32> Pixels() const { return pixels_; }
    // Sends the pixels to the GPU at the next draw that uses the texture.
    void Apply() { Touch(); }

  private:
    std::vector<Color32> pixels_;
};

}  // namespace Engine

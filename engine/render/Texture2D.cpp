/*
 * Pixels live in one CPU array, row after row, so (x, y) sits at y * width + x. Create sizes that
 * array, and the accessors index it by the current width and height. Reads outside the image take
 * the nearest edge pixel while writes there throw, and neither write method raises the version,
 * which is left to Apply.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/ObjectStore.h"
#include "engine/render/PngImage.h"

namespace Engine {

Texture2D& Texture2D::Create(std::string_view name, int width, int height) {
    if (width < 1 || height < 1)
        throw ArgumentOutOfRangeException(width < 1 ? "width" : "height");
    Texture2D& texture = ObjectStore::Instance().Create<Texture2D>();
    texture.SetName(name);
    texture.SetSize(width, height);
    // Widening before the multiplication keeps a large width times height from overflowing int.
    texture.pixels_.assign(static_cast<std::size_t>(width) * height, Color32{});
    return texture;
}

Texture2D& Texture2D::LoadPng(std::string_view name, const std::filesystem::path& path) {
    PngImage image = PngImage::Read(path);
    Texture2D& texture = Create(name, image.width, image.height);
    texture.pixels_ = std::move(image.pixels);
    return texture;
}

Color32 Texture2D::GetPixel(int x, int y) const {
    // With a width of 4, x = -2 reads column 0 and x = 9 reads column 3.
    x = std::clamp(x, 0, Width() - 1);
    y = std::clamp(y, 0, Height() - 1);
    return pixels_[static_cast<std::size_t>(y) * Width() + x];
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        throw ArgumentOutOfRangeException(x < 0 || x >= Width() ? "x" : "y");
    pixels_[static_cast<std::size_t>(y) * Width() + x] = color;
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != pixels_.size())
        throw ArgumentException("The pixel count does not match the texture size.", "pixels");
    std::copy(pixels.begin(), pixels.end(), pixels_.begin());
}

}  // namespace Engine

#pragma once

// The single-channel texture that holds a font's signed-distance-field glyphs, packed on shelves.
// It grows by doubling (width and height in turn, up to kMaxSize) when a glyph no longer fits;
// regions already handed out keep their pixel coordinates across growth, so only their texture
// coordinates change. Version() moves on every change, which tells a renderer to upload again.
// Not for colour images. Main thread only.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Engine {

// A rectangle of whole pixels in the atlas, origin at the top-left row of the pixel buffer.
struct AtlasRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class SdfAtlas {
  public:
    static constexpr int kInitialSize = 512;
    static constexpr int kMaxSize = 4096;
    // Free pixels left around each glyph so bilinear sampling never reads a neighbour.
    static constexpr int kPadding = 1;

    SdfAtlas();

    // Copies a width × height block (rows pitch bytes apart) into free space and returns where it
    // went; none when even the largest atlas has no room.
    std::optional<AtlasRegion> Add(int width, int height, const std::uint8_t* pixels, int pitch);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Rows top to bottom, Width() bytes each.
    std::span<const std::uint8_t> Pixels() const { return pixels_; }
    std::uint32_t Version() const { return version_; }

  private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int next_x = 0;
    };

    std::optional<AtlasRegion> Reserve(int width, int height);
    bool Grow();

    int width_ = kInitialSize;
    int height_ = kInitialSize;
    std::vector<std::uint8_t> pixels_;
    std::vector<Shelf> shelves_;
    int next_shelf_y_ = 0;
    std::uint32_t version_ = 1;
};

}  // namespace Engine

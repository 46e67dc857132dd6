#pragma once

// The song covers of the Covers package, drawn by code: a gradient sky in two seeded hues, soft
// discs of light, a few rings around a seeded centre and a vignette, all opaque. A thumbnail is
// its cover reduced by averaging blocks of 4 × 4 pixels, so both show the same picture. The
// default cover is the same drawing without hue, for songs whose cover is missing. Pure functions
// of the seed; any thread.

#include <cstdint>
#include <string>

#include "tools/menu_art/MenuPicture.h"

namespace Tools {

class CoverArt {
  public:
    static constexpr int kCoverSize = 512;
    static constexpr int kThumbnailSize = 128;

    // Covers/<stem>.png.
    static MenuPicture Cover(const std::string& stem, std::uint32_t seed);
    // Covers/default.png: the same drawing in greys.
    static MenuPicture DefaultCover();
    // <cover's file stem>-thumbnail.png beside it.
    static MenuPicture Thumbnail(const MenuPicture& cover);
};

}  // namespace Tools

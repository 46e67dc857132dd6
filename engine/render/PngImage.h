#pragma once

// Reading and writing RGBA8 PNG files with libpng. Pixels are given bottom row first, as textures
// and GL read-backs hold them; the file is written top row first. Any thread.

#include <filesystem>
#include <span>
#include <vector>

#include "engine/math/Color32.h"

namespace Engine {

class PngImage {
  public:
    int width = 0;
    int height = 0;
    // Bottom row first.
    std::vector<Color32> pixels;

    // Throws InvalidDataException when the file cannot be read as a PNG.
    static PngImage Read(const std::filesystem::path& path);
    // Throws InvalidDataException when the file cannot be written.
    static void Write(const std::filesystem::path& path,
                      int width,
                      int height,
                      std::span<const Color32> pixels);
};

}  // namespace Engine

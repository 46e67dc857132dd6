#pragma once

// A word set in a font as one signed distance field: the glyphs' fields from the font's atlas
// placed along the baseline and merged by their maximum, on a canvas of font sample pixels with a
// margin of the field's spread. The content tools draw lettering from it at any size. A build on
// the same fonts sets the same field. Main thread only (the font's glyph cache).

#include <string_view>
#include <vector>

#include "engine/text/Font.h"

namespace Tools {

class WordField {
  public:
    WordField(Engine::Font& font, std::u32string_view word);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Signed distance in spread units (positive inside) at a canvas point, top row first;
    // bilinear, with everything outside the canvas far outside the glyphs.
    float At(float x, float y) const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<float> distance_;  // top row first
};

}  // namespace Tools

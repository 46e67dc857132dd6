#pragma once

// Packs drawn sprites onto one atlas page: rows of sprites sorted by height (then name), a gap
// between them filled by repeating each sprite's edge pixels, so filtering at a rect's edge reads
// the sprite's own colour. The page is a power of two wide and high. Writes the page as PNG and
// the sprite table as JSON (name, rect, pivot, border, pixels per unit). Any thread.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "tools/note_atlas/NoteSprites.h"

namespace Tools {

class AtlasPage {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kGap = 4;

    // Throws std::runtime_error when a sprite is wider than the page.
    explicit AtlasPage(std::vector<NoteSprite> sprites);

    int Width() const { return kWidth; }
    int Height() const { return height_; }
    const std::vector<NoteSprite>& Sprites() const { return sprites_; }
    // Rects in pixels from the page's bottom-left corner, in the order of Sprites().
    const std::vector<Engine::Rect>& Rects() const { return rects_; }
    const std::vector<Engine::Color32>& Pixels() const { return pixels_; }

    // page_location is the manifest location of the PNG, stored in the table.
    std::string TableJson(const std::string& page_location) const;
    // Throws on a write failure.
    void Write(const std::filesystem::path& png,
               const std::filesystem::path& table,
               const std::string& page_location) const;

  private:
    void Blit(const NoteSprite& sprite, const Engine::Rect& rect);

    std::vector<NoteSprite> sprites_;
    std::vector<Engine::Rect> rects_;
    std::vector<Engine::Color32> pixels_;
    int height_ = 0;
};

}  // namespace Tools

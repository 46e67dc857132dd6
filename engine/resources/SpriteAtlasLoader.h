#pragma once

// Loads a sprite atlas of a package: the manifest entry (kind "SpriteAtlas") names the sprite
// table, a JSON file with the manifest location of its page (kind "Texture2D", a PNG) and, per
// sprite, its name, rect in pixels from the page's bottom-left corner, normalised pivot, border
// (left, bottom, right, top) and pixels per unit. The page becomes one Texture2D and every entry a
// Sprite on it, all assets of the object store. Main thread only.

#include <string_view>

namespace Engine {

class SpriteAtlas;

class SpriteAtlasLoader {
  public:
    // Throws InvalidDataException naming the location when the manifest entry, the table or the
    // page is missing or unreadable, or a sprite lies outside the page.
    static SpriteAtlas& Load(std::string_view package, std::string_view location);
};

}  // namespace Engine

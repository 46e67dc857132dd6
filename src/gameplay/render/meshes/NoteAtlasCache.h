#pragma once

// Resolves sprites of the note atlas to AtlasRects, once per name and once per sprite or texture
// object, and checks that they all share one atlas page. Errors are InvalidOperationException
// with the texts below; they surface at set-up or at the first frame that draws a new sprite.
// Main thread only.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/WeakHandle.h"
#include "engine/math/Vector2.h"
#include "gameplay/render/meshes/AtlasRect.h"

namespace Engine {
class Object;
class Sprite;
class SpriteAtlas;
class Texture2D;
}  // namespace Engine

namespace Lumivane::Gameplay::Render {

class NoteAtlasCache {
  public:
    // Throws ArgumentNullException ("atlas") without an atlas.
    explicit NoteAtlasCache(const Engine::SpriteAtlas* atlas);

    // By the object's name on a miss.
    AtlasRect Lookup(const Engine::Object& object);
    AtlasRect LookupByName(std::string_view name);
    // The affine map that sends the sprite's unit-square vertex positions to their atlas UVs.
    static AtlasRect ResolveUV(const Engine::Sprite& sprite);
    // The same fit over any vertex list: unit-square positions q and their uvs; false when no
    // three of them are non-collinear (triangles (0, i, j) are tried in order).
    static bool FitAffine(std::span<const Engine::Vector2> q,
                          std::span<const Engine::Vector2> uv,
                          AtlasRect& rect);

    Engine::Texture2D* Page() const { return page_.Get(); }
    void SetPage(Engine::Texture2D* page) { page_ = page; }

  private:
    const Engine::SpriteAtlas* atlas_;
    std::unordered_map<std::string, AtlasRect> by_name_;
    std::unordered_map<std::int64_t, AtlasRect> by_object_;
    Engine::WeakHandle<Engine::Texture2D> page_;
};

}  // namespace Lumivane::Gameplay::Render

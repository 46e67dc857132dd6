#pragma once

// A set of sprites that share atlas pages, looked up by name. The atlas refers to its sprites by
// weak handle; they are assets of their own. An asset in the object store. Main thread only.

#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/WeakHandle.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteAtlas final : public Object {
  public:
    SpriteAtlas() = default;
    static SpriteAtlas& Create(std::string_view name);

    // A second sprite of the same name replaces the first in lookups.
    void Add(Sprite& sprite);
    // The sprite of that name, or null.
    Sprite* GetSprite(std::string_view name) const;
    int SpriteCount() const { return static_cast<int>(sprites_.size()); }

  private:
    std::vector<WeakHandle<Sprite>> sprites_;
};

}  // namespace Engine

/*
 * Keeps a list of weak sprite handles and searches it in order by the sprites' current names.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/ObjectStore.h"

namespace Engine {

SpriteAtlas& SpriteAtlas::Create(std::string_view name) {
    SpriteAtlas& atlas = ObjectStore::Instance().Create<SpriteAtlas>();
    atlas.SetName(name);
    return atlas;
}

void SpriteAtlas::Add(Sprite& sprite) {
    for (WeakHandle<Sprite>& entry : sprites_)
        if (Sprite* existing = entry.Get(); existing != nullptr && existing->Name() == sprite.Name()) {
            // The new sprite takes over the old one's slot, so the count stays the same.
            entry = sprite;
            return;
        }
    sprites_.emplace_back(sprite);
}

// Entries whose sprite is gone are skipped but stay in the list, and SpriteCount still includes
// them.
Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    for (const WeakHandle<Sprite>& entry : sprites_)
        if (Sprite* sprite = entry.Get(); sprite != nullptr && sprite->Name() == name)
            return sprite;
    return nullptr;
}

}  // namespace Engine

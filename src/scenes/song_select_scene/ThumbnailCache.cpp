/*
 * Keeps one shared asset reference per location in a table that PreloadAsync fills, Get reads and
 * Dispose empties; an entry goes in before its load ends, so being in the table does not mean
 * having a sprite.
 */
#include "scenes/song_select_scene/ThumbnailCache.h"

#include <vector>

#include "engine/tasks/WhenAll.h"
#include "scenes/song_select_scene/CoverLoads.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

using SpriteReference = Utilities::Assets::AssetReference<Engine::Sprite>;

}  // namespace

Engine::Task<> ThumbnailCache::PreloadAsync(std::span<const std::string> locations) {
    std::vector<Engine::Task<bool>> loads;
    for (const std::string& location : locations) {
        if (location.find_first_not_of(" \t\r\n") == std::string::npos || table_.contains(location) ||
            covers_ == nullptr || !covers_->HasLocation(location))
            continue;
        auto reference = std::make_shared<SpriteReference>(location, covers_);
        // Entered before the load starts, so a location given twice in one call is loaded once. A
        // failed load keeps its entry too, so later preloads skip that location until Dispose
        // clears the table.
        table_.emplace(location, reference);
        // A failed thumbnail is no failure of the preload: its card falls back to the default one.
        loads.push_back(CoverLoads::OrFalse(reference->LoadAsync()));
    }
    co_await Engine::WhenAll(std::move(loads));
}

Engine::Sprite* ThumbnailCache::Get(std::string_view location) const {
    if (location.empty())
        return nullptr;
    const auto found = table_.find(location);
    if (found == table_.end() || !found->second->HasAsset())
        return nullptr;
    return found->second->Asset();
}

void ThumbnailCache::Dispose() {
    for (auto& [location, reference] : table_)
        reference->Release();
    table_.clear();
}

}  // namespace Lumivane::Scenes::SongSelectScene

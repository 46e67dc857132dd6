#pragma once

// Cover thumbnails loaded ahead of time from the "Covers" package, so that a card that comes into
// view can show a picture at once while its full cover loads. Owned by the song select
// controller and shared with the carousel's cards. Main thread only.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/packages/AssetPackage.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Task.h"
#include "utilities/assets/AssetReference.h"

namespace Lumivane::Scenes::SongSelectScene {

class ThumbnailCache {
  public:
    explicit ThumbnailCache(std::shared_ptr<Engine::AssetPackage> covers) : covers_(std::move(covers)) {}

    // Starts a load for every location that is not blank, not yet held and listed by the package,
    // then waits for all of them; a failed load leaves its location without a sprite. The
    // locations are read before the first wait, so they need not outlive the call.
    Engine::Task<> PreloadAsync(std::span<const std::string> locations);
    // The loaded sprite; null for a blank location, one not preloaded, or one still loading.
    Engine::Sprite* Get(std::string_view location) const;
    // Releases every thumbnail.
    void Dispose();

  private:
    std::shared_ptr<Engine::AssetPackage> covers_;
    // Shared so that a load under way keeps its reference while the table changes.
    std::map<std::string, std::shared_ptr<Utilities::Assets::AssetReference<Engine::Sprite>>, std::less<>>
        table_;
};

}  // namespace Lumivane::Scenes::SongSelectScene

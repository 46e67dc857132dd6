#pragma once

// What every card of the song carousel shares: the selected index, the difficulty the cards show,
// the preloaded thumbnails and the click of a card (by item index). Owned by the carousel. Main
// thread only.

#include <cstdint>
#include <memory>

#include "engine/base/Event.h"
#include "scenes/song_select_scene/ThumbnailCache.h"
#include "utilities/level_metadata/LevelDifficulty.h"

namespace Lumivane::Scenes::SongSelectScene {

class SongCardScrollContext {
  public:
    std::int32_t SelectedIndex = -1;
    Utilities::Json::Entity::LevelMetadata::LevelDifficulty Difficulty =
        Utilities::Json::Entity::LevelMetadata::LevelDifficulty::Null;
    // Owned by the controller; reads as gone once it is.
    std::weak_ptr<ThumbnailCache> Thumbnails;

    Engine::EventHandlerId AddCellClicked(std::function<void(int)> handler) {
        return cell_clicked_.Add(std::move(handler));
    }
    void RemoveCellClicked(Engine::EventHandlerId id) { cell_clicked_.Remove(id); }
    void RaiseCellClicked(int index) { cell_clicked_.Raise(index); }

  private:
    Engine::Event<int> cell_clicked_;
};

}  // namespace Lumivane::Scenes::SongSelectScene

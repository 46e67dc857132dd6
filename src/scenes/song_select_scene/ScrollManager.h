#pragma once

// The song select controller: it owns the sort key, direction and search text the list is built
// with, remembers them through the settings and tells the sort panel when they change. While the
// scene is leaving, the input handlers do nothing. Main thread only.

#include <string>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "scenes/song_select_scene/SongSortKey.h"

namespace Lumivane::Scenes::SongSelectScene {

class ScrollManager final : public Engine::Component {
  public:
    SongSortKey SortKey() const { return sort_key_; }
    bool SortDescending() const { return descending_; }
    const std::string& SearchText() const { return search_; }
    bool IsLeaving() const { return leaving_; }

    // From the sort panel; each ignored while leaving, while the loading screen changes scenes or
    // when nothing changes.
    void SetSort(SongSortKey key, bool descending);
    void SetSearch(std::string_view text);

    // Key and direction from the stored settings (an unknown key name reads as Rank, any text but
    // "1" as ascending), then tells the listeners.
    void LoadSortSettings();

    Engine::EventHandlerId AddSortChanged(std::function<void()> handler) {
        return sort_changed_.Add(std::move(handler));
    }
    void RemoveSortChanged(Engine::EventHandlerId id) { sort_changed_.Remove(id); }

  private:
    bool IgnoresInput() const;

    SongSortKey sort_key_ = SongSortKey::Rank;
    bool descending_ = false;
    std::string search_;
    bool leaving_ = false;
    Engine::Event<> sort_changed_;
};

}  // namespace Lumivane::Scenes::SongSelectScene

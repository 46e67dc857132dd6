#pragma once

// The song select controller. It owns the current difficulty, sort key, direction, search text
// and remembered song, rebuilds the list behind a short fade of the content when one changes,
// remembers the choices through the settings, shows the selected song's details and preview, and
// leaves for a play of the chosen chart or for the main scene through the loading screen. While
// it is leaving or the loading screen changes scenes, every input handler does nothing. Main
// thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "scenes/song_select_scene/ScrollMetadataManager.h"
#include "scenes/song_select_scene/SongCard.h"
#include "scenes/song_select_scene/SongCardScroller.h"
#include "scenes/song_select_scene/SongPreviewPlayer.h"
#include "scenes/song_select_scene/SongSortKey.h"
#include "scenes/song_select_scene/ThumbnailCache.h"
#include "utilities/events/ObservableValue.h"

namespace Lumivane::Scenes::SongSelectScene {

class SongSortPanel;

class ScrollManager final : public Engine::Component {
  public:
    using LevelDifficulty = Utilities::Json::Entity::LevelMetadata::LevelDifficulty;
    using SongArray = ScrollMetadataManager::SongArray;

    // One toggle per difficulty that has a label.
    static constexpr std::size_t kMaxDifficultyToggles = SongCard::kDifficultyCount;

    // Scene data. Toggle i stands for difficulty i + 1 (Illusion, Reality, Veritas, Insane).
    struct Fields {
        Engine::WeakHandle<SongCardScroller> scroller;
        Engine::WeakHandle<Engine::Button> prevCellButton;
        Engine::WeakHandle<Engine::Button> nextCellButton;
        Engine::WeakHandle<Engine::Button> backButton;
        Engine::WeakHandle<Engine::Button> homeButton;
        Engine::WeakHandle<Engine::Button> filterButton;
        Engine::WeakHandle<Engine::Label> songLength;
        Engine::WeakHandle<Engine::Label> songBPM;
        Engine::WeakHandle<Engine::Label> chartDesigner;
        Engine::WeakHandle<Engine::Label> illustrator;
        Engine::WeakHandle<SongPreviewPlayer> songPreview;
        std::vector<Engine::WeakHandle<Engine::Toggle>> difficultyToggles;
        Engine::WeakHandle<Engine::CanvasGroup> contentCanvasGroup;
        float difficultyTransitionDuration = 0.2f;
        Engine::WeakHandle<SongSortPanel> filterCanvas;
    };
    // Throws ArgumentOutOfRangeException ("difficultyToggles") for more than four toggles, so such
    // a scene fails where it is built.
    static void CheckFields(const Fields& fields);
    void SetFields(Fields fields);

    SongSortKey SortKey() const { return sort_key_; }
    bool SortDescending() const { return descending_; }
    const std::string& SearchText() const { return search_; }
    LevelDifficulty Difficulty() const { return difficulty_; }
    std::optional<std::int32_t> RememberedSong() const { return remembered_song_; }
    bool IsLeaving() const { return leaving_; }
    const Utilities::Events::ObservableValue<SongArray>& Songs() const { return song_array_; }

    // From the sort panel.
    void SetSort(SongSortKey key, bool descending);
    void SetSearch(std::string_view text);
    // Button handlers.
    void ToggleSortPanel();
    void LeaveToMainScene();
    void OnDifficultyToggle(LevelDifficulty difficulty, bool on);
    // Carousel handlers.
    void OnSelectionChanged(int index);
    void StartPlay(int index);
    void OnCenteredCellChanged(int index);
    void OnSongArrayChanged(const SongArray& array);

    // Key from SongSort (a name of no key reads as Rank), direction from SongSortDescending
    // (descending exactly for "1"); then tells the listeners.
    void LoadSortSettings();
    // LastSelectedDifficulty by position from Illusion; anything outside the toggles is Illusion.
    LevelDifficulty LoadLastDifficulty() const;
    // LastSelectedSong; a negative value is none.
    std::optional<std::int32_t> LoadLastSong() const;
    void SaveLastSong() const;
    // Lets the Covers package forget the covers and thumbnails nothing holds once the scene goes.
    static void UnloadUnusedCovers();

    Engine::EventHandlerId AddSortChanged(std::function<void()> handler) {
        return sort_changed_.Add(std::move(handler));
    }
    void RemoveSortChanged(Engine::EventHandlerId id) { sort_changed_.Remove(id); }

  protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    struct Connection {
        Engine::WeakHandle<Engine::Button> button;
        Engine::EventHandlerId id = 0;
    };

    Engine::Task<void> InitializeAsync(Engine::CancellationToken cancellation);
    bool IgnoresInput() const;
    void Connect(const Engine::WeakHandle<Engine::Button>& button, std::function<void()> handler);
    void RefreshList();
    void ApplyListSettings();
    void RequestPreview(const SongCardItem& item, const SongCardChart* chart);
    void BeginLeaving();
    void EndLeaving();
    void SetLeaveButtonsInteractable(bool interactable);

    // Runs the scene change; a failure unlocks the scene through the handle, which is empty once
    // the controller is gone.
    static Engine::Task<void> LeaveAsync(Engine::WeakHandle<ScrollManager> self,
                                         Engine::Task<bool> change,
                                         bool clear_session);

    Fields fields_;
    LevelDifficulty difficulty_ = LevelDifficulty::Null;
    SongSortKey sort_key_ = SongSortKey::Rank;
    bool descending_ = false;
    std::string search_;
    std::optional<std::int32_t> remembered_song_;
    bool leaving_ = false;
    Engine::SequenceHandle sequence_;
    Utilities::Events::ObservableValue<SongArray> song_array_;
    ScrollMetadataManager list_{song_array_};
    // Made once the Covers package is there.
    std::shared_ptr<ThumbnailCache> thumbnails_;
    Engine::Event<> sort_changed_;
    std::vector<Connection> connections_;
    std::vector<Engine::EventHandlerId> toggle_ids_;
    Engine::EventHandlerId song_array_id_ = 0;
    Engine::EventHandlerId build_list_id_ = 0;
    Engine::EventHandlerId start_id_ = 0;
    Engine::EventHandlerId centered_id_ = 0;
};

}  // namespace Lumivane::Scenes::SongSelectScene

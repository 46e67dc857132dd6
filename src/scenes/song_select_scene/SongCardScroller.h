#pragma once

// The song carousel: the song list on a recycling scroll view whose cards slide, scale and fade
// along the view. It keeps the selection, scrolls to a chosen card, reports the card that passes
// the centre (for the tick sound, held back for a moment after the carousel moves on its own), a
// click on the selected card as a start and the difficulty the cards show. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Scroller.h"
#include "scenes/song_select_scene/SongCardItem.h"
#include "scenes/song_select_scene/SongCardScrollContext.h"

namespace Lumivane::Scenes::SongSelectScene {

class SongCardScroller final : public Engine::RecyclingScrollView<SongCardItem, SongCardScrollContext> {
  public:
    using LevelDifficulty = Utilities::Json::Entity::LevelMetadata::LevelDifficulty;

    static constexpr float kScrollSeconds = 0.35f;
    static constexpr double kAnimatedTickSuppressionSeconds = 0.45;
    static constexpr double kJumpTickSuppressionSeconds = 0.05;

    // Scene data.
    struct Fields {
        Engine::WeakHandle<Engine::Scroller> scroller;
        // Builds one card: an object with a SongCard.
        std::optional<Engine::ObjectTemplate> cellTemplate;
    };
    Fields& GetFields() { return fields_; }

    void SetItems(std::vector<SongCardItem> items);
    // Selects and scrolls to the index (in 0.35 s out-cubic when animated, else at once); outside
    // the items or already selected, nothing. Unless keep_tick_time, the tick stays silent for
    // 0.45 s (animated) or 0.05 s after.
    void SelectCell(int index, bool animated, bool keep_tick_time = false);
    void Select(int index);
    void SelectNext() { SelectCell(Context().SelectedIndex + 1, true, true); }
    void SelectPrevious() { SelectCell(Context().SelectedIndex - 1, true, true); }
    void SetDifficulty(LevelDifficulty difficulty);
    void SetThumbnailCache(std::weak_ptr<ThumbnailCache> cache) { Context().Thumbnails = std::move(cache); }

    // One handler, set by the controller.
    void SetSelectionChanged(std::function<void(int)> handler) { selection_changed_ = std::move(handler); }
    Engine::Event<LevelDifficulty>& DifficultyChanged() { return difficulty_changed_; }
    Engine::Event<int>& StartRequested() { return start_requested_; }
    Engine::Event<int>& CenteredCellChanged() { return centered_cell_changed_; }

    // Places the cards and reports the card at the centre when it changed.
    void OnScrollPositionChanged(float position);
    void OnCellClicked(int index);

    // p in items along a looping view, folded into [0, n): a true modulo for every p, negative
    // ones included; 0 for n <= 0.
    static double CircularPosition(double p, int n);
    // The item at the centre for scroll position p of count items; -1 without items.
    static int CenteredIndex(float position, int count, bool looping);

  protected:
    void Awake() override;
    void OnDestroy() override;
    Cell& MakeCell() override;

  private:
    int Count() const { return static_cast<int>(Items().size()); }

    Fields fields_;
    std::function<void(int)> selection_changed_;
    Engine::Event<LevelDifficulty> difficulty_changed_;
    Engine::Event<int> start_requested_;
    Engine::Event<int> centered_cell_changed_;
    int last_centered_ = -1;
    double tick_suppressed_until_ = 0.0;  // Unscaled seconds.
    std::optional<Engine::EventHandlerId> cell_clicked_subscription_;
    std::optional<Engine::EventHandlerId> position_subscription_;
    std::optional<Engine::EventHandlerId> snap_subscription_;
};

}  // namespace Lumivane::Scenes::SongSelectScene

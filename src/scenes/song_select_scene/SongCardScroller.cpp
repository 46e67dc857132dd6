/*
 * Ties a scroller, the cards' clicks and a recycled list of cards to one selected index in the
 * shared context. Position reports from the scroller move the cards and raise the tick event. The
 * scroller's selection reports and clicks on other cards end in Select, which stores the index,
 * refreshes the cards and calls the selection handler, while a click on the selected card asks for
 * a start.
 */
#include "scenes/song_select_scene/SongCardScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Time.h"
#include "engine/core/Object.h"
#include "scenes/song_select_scene/SongCard.h"

namespace Lumivane::Scenes::SongSelectScene {

void SongCardScroller::Awake() {
    cell_clicked_subscription_ = Context().AddCellClicked([this](int index) { OnCellClicked(index); });
    if (Engine::Scroller* scroller = fields_.scroller.Get()) {
        position_subscription_ =
            scroller->OnValueChanged().Add([this](float position) { OnScrollPositionChanged(position); });
        snap_subscription_ = scroller->OnSelectionChanged().Add([this](int index) { Select(index); });
    }
}

void SongCardScroller::OnDestroy() {
    if (cell_clicked_subscription_)
        Context().RemoveCellClicked(*cell_clicked_subscription_);
    if (Engine::Scroller* scroller = fields_.scroller.Get()) {
        if (position_subscription_)
            scroller->OnValueChanged().Remove(*position_subscription_);
        if (snap_subscription_)
            scroller->OnSelectionChanged().Remove(*snap_subscription_);
    }
    cell_clicked_subscription_.reset();
    position_subscription_.reset();
    snap_subscription_.reset();
}

SongCardScroller::Cell& SongCardScroller::MakeCell() {
    Engine::GameObject& card_object = Engine::Object::Instantiate(*fields_.cellTemplate, &GetTransform());
    SongCard* card = card_object.GetComponent<SongCard>();
    if (card == nullptr)
        card = &card_object.AddComponent<SongCard>();
    return Adopt(*card);
}

void SongCardScroller::SetItems(std::vector<SongCardItem> items) {
    // Cleared first, so that selecting the same index in the new list is not ignored as already
    // selected.
    Context().SelectedIndex = -1;
    const int count = static_cast<int>(items.size());
    UpdateContents(std::move(items));
    if (Engine::Scroller* scroller = fields_.scroller.Get())
        scroller->SetTotalCount(count);
    last_centered_ = -1;
}

void SongCardScroller::SelectCell(int index, bool animated, bool keep_tick_time) {
    if (index < 0 || index >= Count() || index == Context().SelectedIndex)
        return;
    // Selecting comes before scrolling, so a later report of the same index by the scroller does
    // nothing in Select.
    Select(index);
    // An animated move is silent for 0.45 s, 0.1 s longer than its 0.35 s scroll.
    if (!keep_tick_time)
        tick_suppressed_until_ = Engine::Time::UnscaledTime() +
                                 (animated ? kAnimatedTickSuppressionSeconds : kJumpTickSuppressionSeconds);
    Engine::Scroller* scroller = fields_.scroller.Get();
    if (scroller == nullptr)
        return;
    if (animated)
        scroller->ScrollTo(index, kScrollSeconds, Engine::Ease::OutCubic);
    else
        scroller->JumpTo(static_cast<float>(index));
}

void SongCardScroller::Select(int index) {
    if (index < 0 || index >= Count() || index == Context().SelectedIndex)
        return;
    // Stored before the refresh and the handler, so both see the new index and a handler that
    // selects it again returns at once.
    Context().SelectedIndex = index;
    Refresh();
    if (selection_changed_)
        selection_changed_(index);
}

void SongCardScroller::SetDifficulty(LevelDifficulty difficulty) {
    // The cards are not refreshed here; they read the difficulty the next time their content is
    // updated.
    Context().Difficulty = difficulty;
    difficulty_changed_.Raise(difficulty);
}

void SongCardScroller::OnCellClicked(int index) {
    if (index < 0 || index >= Count())
        return;
    if (index != Context().SelectedIndex)
        SelectCell(index, true, true);
    else
        start_requested_.Raise(index);
}

void SongCardScroller::OnScrollPositionChanged(float position) {
    UpdatePosition(position);
    const Engine::Scroller* scroller = fields_.scroller.Get();
    const int centered = CenteredIndex(position, Count(), scroller != nullptr && scroller->Looping());
    if (centered < 0) {
        last_centered_ = -1;
        return;
    }
    if (centered == last_centered_)
        return;
    // Remembered even while ticks are silent, so a card centred in that time is not reported late.
    last_centered_ = centered;
    if (Engine::Time::UnscaledTime() >= tick_suppressed_until_)
        centered_cell_changed_.Raise(centered);
}

double SongCardScroller::CircularPosition(double p, int n) {
    if (n <= 0)
        return 0.0;
    // fmod keeps the sign of p: for n = 5, 7.25 gives 2.25, and -0.5 stays -0.5 until the next
    // step lifts it to 4.5.
    double folded = std::fmod(p, static_cast<double>(n));
    if (folded < 0.0)
        folded += n;
    // A tiny negative remainder plus n can round up to n itself.
    return folded >= n ? 0.0 : folded;
}

int SongCardScroller::CenteredIndex(float position, int count, bool looping) {
    if (count <= 0)
        return -1;
    if (!looping)
        return static_cast<int>(std::clamp(std::nearbyint(position), 0.0f, static_cast<float>(count - 1)));
    // Rounding can reach count itself: -0.4 among 5 items folds to 4.6 and rounds to 5, which the
    // modulo turns into item 0.
    const auto index = static_cast<long long>(std::nearbyint(CircularPosition(position, count)));
    return static_cast<int>(((index % count) + count) % count);
}

}  // namespace Lumivane::Scenes::SongSelectScene

/*
 * Turns button clicks and search text into calls on the scroll manager, and paints the manager's
 * current sort key and direction back onto the buttons. The manager holds the sort state; the
 * panel keeps its event ids, its fade state and the canvas group's original values. Activating the
 * object starts the fade-in through OnEnable(), while Close() fades out first and deactivates the
 * object at the end. closing_ marks that fade-out, so that a close can be reversed midway. The
 * fields must be set before Awake(), which subscribes to the events.
 */
#include "scenes/song_select_scene/SongSortPanel.h"

#include <stdexcept>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenRunner.h"
#include "scenes/song_select_scene/ScrollManager.h"

namespace Lumivane::Scenes::SongSelectScene {
namespace {

template <typename T>
void CheckArray(const std::vector<T>& array, std::string_view name) {
    // Only the count is checked: extra entries pass, and so does a null handle, which the code
    // using the arrays skips.
    if (array.size() < kSongSortKeyNames.size())
        throw std::invalid_argument("SongSortPanel." + std::string(name) + " holds " +
                                    std::to_string(array.size()) + " entries; one per sort key (" +
                                    std::to_string(kSongSortKeyNames.size()) + ") is needed.");
}

}  // namespace

void SongSortPanel::CheckFields(const Fields& fields) {
    CheckArray(fields.sortButtons, "sortButtons");
    CheckArray(fields.sortLabels, "sortLabels");
    CheckArray(fields.sortDecorations, "sortDecorations");
    CheckArray(fields.orderIndicators, "orderIndicators");
}

// Checks before assigning, so a throw leaves the previous fields in place.
void SongSortPanel::SetFields(Fields fields) {
    CheckFields(fields);
    fields_ = std::move(fields);
}

void SongSortPanel::Awake() {
    Engine::CanvasGroup* group = GetComponent<Engine::CanvasGroup>();
    if (group == nullptr)
        group = &GetGameObject().AddComponent<Engine::CanvasGroup>();
    group_ = group;
    // These are the values of the fully open panel. They are read here, before a fade changes the
    // group, because FadeIn() ends at them and RestoreGroup() puts them back.
    captured_alpha_ = group->Alpha();
    captured_interactable_ = group->Interactable();
    captured_blocks_raycasts_ = group->BlocksRaycasts();

    ScrollManager* manager = fields_.scrollManager.Get();
    if (manager == nullptr) {
        Engine::Log::Error("SongSortPanel is missing its ScrollManager reference.", this);
        return;
    }
    subscribed_ = true;
    sort_changed_id_ = manager->AddSortChanged([this] { Refresh(); });
    if (Engine::TextField* input = fields_.searchInput.Get()) {
        search_id_ = input->OnValueChanged().Add([handle = fields_.scrollManager](std::string_view text) {
            if (ScrollManager* target = handle.Get())
                target->SetSearch(text);
        });
    }
    for (std::size_t i = 0; i < fields_.sortButtons.size(); ++i) {
        Engine::Button* button = fields_.sortButtons[i].Get();
        // A missing button still gets an entry, 0, so ids and buttons share the same indices in
        // Unsubscribe().
        sort_button_ids_.push_back(
            button != nullptr ? button->OnClick().Add([this, i] { OnSortButton(static_cast<int>(i)); }) : 0);
    }
    if (Engine::Button* button = fields_.closeButton.Get())
        close_id_ = button->OnClick().Add([this] { Close(); });
}

void SongSortPanel::OnEnable() {
    closing_ = false;
    Refresh();
    FadeIn(true);
}

void SongSortPanel::OnDisable() {
    closing_ = false;
    // The tween is killed before the group is restored; otherwise a fade cut short could go on
    // changing the alpha.
    tween_.Kill();
    RestoreGroup();
}

void SongSortPanel::OnDestroy() {
    OnDisable();
    Unsubscribe();
}

void SongSortPanel::Unsubscribe() {
    if (!subscribed_)
        return;
    subscribed_ = false;
    if (ScrollManager* manager = fields_.scrollManager.Get())
        manager->RemoveSortChanged(sort_changed_id_);
    if (Engine::TextField* input = fields_.searchInput.Get())
        input->OnValueChanged().Remove(search_id_);
    for (std::size_t i = 0; i < sort_button_ids_.size(); ++i) {
        if (Engine::Button* button = fields_.sortButtons[i].Get())
            button->OnClick().Remove(sort_button_ids_[i]);
    }
    sort_button_ids_.clear();
    if (Engine::Button* button = fields_.closeButton.Get())
        button->OnClick().Remove(close_id_);
}

void SongSortPanel::OnSortButton(int index) {
    ScrollManager* manager = fields_.scrollManager.Get();
    if (manager == nullptr || index < 0 || index >= static_cast<int>(kSongSortKeyNames.size()))
        return;
    const auto key = static_cast<SongSortKey>(index);
    // Clicking the current key flips the direction, while a new key keeps it. From Rank
    // descending, a click on Title gives Title descending, and a second click gives Title
    // ascending.
    const bool descending =
        key == manager->SortKey() ? !manager->SortDescending() : manager->SortDescending();
    manager->SetSort(key, descending);
    Refresh();
}

void SongSortPanel::Refresh() {
    ScrollManager* manager = fields_.scrollManager.Get();
    if (manager == nullptr)
        return;
    const auto current = static_cast<std::size_t>(manager->SortKey());
    for (std::size_t i = 0; i < kSongSortKeyNames.size(); ++i) {
        const bool selected = i == current;
        if (Engine::Graphic* label = fields_.sortLabels[i].Get())
            label->SetColor(selected ? fields_.selectedColor : fields_.normalColor);
        if (Engine::Graphic* decoration = fields_.sortDecorations[i].Get())
            decoration->SetColor(selected ? fields_.selectedDecorationColor : fields_.normalDecorationColor);
        if (Engine::Graphic* indicator = fields_.orderIndicators[i].Get()) {
            indicator->GetGameObject().SetActive(true);
            indicator->SetEnabled(selected);
            if (selected) {
                indicator->SetColor(fields_.selectedColor);
                Engine::Vector3 scale = indicator->GetGameObject().GetTransform().LocalScale();
                // Only y is replaced: -1 mirrors the indicator vertically for descending order,
                // while x and z keep their scale.
                scale.y = manager->SortDescending() ? -1.0f : 1.0f;
                indicator->GetGameObject().GetTransform().SetLocalScale(scale);
            }
        }
    }
}

// A panel that is fading out counts as closed, so toggling it then opens it again.
void SongSortPanel::Toggle() {
    if (!GetGameObject().ActiveSelf() || closing_)
        Open();
    else
        Close();
}

void SongSortPanel::Open() {
    if (!GetGameObject().ActiveSelf()) {
        // Activation leads to OnEnable(), which refreshes the buttons and fades in from zero, so
        // nothing else is done here.
        GetGameObject().SetActive(true);
        return;
    }
    if (closing_) {
        closing_ = false;
        Refresh();
        FadeIn(false);
    }
}

void SongSortPanel::Close() {
    if (!GetGameObject().ActiveSelf() || closing_)
        return;
    // Must be set before FadeOut(), which runs the callback at once when the duration is zero or
    // less. Set afterwards, the flag would stay true on a closed panel.
    closing_ = true;
    FadeOut([this] {
        closing_ = false;
        GetGameObject().SetActive(false);
    });
}

void SongSortPanel::RestoreGroup() {
    if (Engine::CanvasGroup* group = group_.Get()) {
        group->SetAlpha(captured_alpha_);
        group->SetInteractable(captured_interactable_);
        group->SetBlocksRaycasts(captured_blocks_raycasts_);
    }
}

// from_zero is false when a close is reversed, and the tween then starts from the current alpha.
// With a captured alpha of 1 and a fade-out stopped at 0.4, it rises from 0.4 to 1 over the full
// openDuration.
void SongSortPanel::FadeIn(bool from_zero) {
    tween_.Kill();
    Engine::CanvasGroup* group = group_.Get();
    if (group == nullptr)
        return;
    if (from_zero)
        group->SetAlpha(0.0f);
    // The panel takes no input until RestoreGroup() runs at the end of the fade, but it keeps its
    // captured raycast blocking meanwhile.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(captured_blocks_raycasts_);
    if (fields_.openDuration <= 0.0f) {
        RestoreGroup();
        return;
    }
    const Engine::WeakHandle<Engine::CanvasGroup> handle = group_;
    tween_ = Engine::TweenRunner::Default().To(
        [handle] { return handle.Get() != nullptr ? handle.Get()->Alpha() : 0.0f; },
        [handle](float alpha) {
            if (Engine::CanvasGroup* target = handle.Get())
                target->SetAlpha(alpha);
        },
        captured_alpha_, fields_.openDuration);
    // Unscaled time keeps the fade running while the time scale is zero. The callback holds a raw
    // this, so OnDisable() and OnDestroy() must kill the tween.
    tween_.SetEase(Engine::Ease::OutQuad).SetUnscaled(true).OnComplete([this] { RestoreGroup(); });
}

// Runs then once the fade has ended, or at once without a duration. Open() relies on a killed
// tween not calling it, since that would deactivate the panel being reopened.
void SongSortPanel::FadeOut(std::function<void()> then) {
    tween_.Kill();
    Engine::CanvasGroup* group = group_.Get();
    if (group == nullptr)
        return;
    group->SetInteractable(false);
    group->SetBlocksRaycasts(captured_blocks_raycasts_);
    if (fields_.closeDuration <= 0.0f) {
        then();
        return;
    }
    const Engine::WeakHandle<Engine::CanvasGroup> handle = group_;
    tween_ = Engine::TweenRunner::Default().To(
        [handle] { return handle.Get() != nullptr ? handle.Get()->Alpha() : 0.0f; },
        [handle](float alpha) {
            if (Engine::CanvasGroup* target = handle.Get())
                target->SetAlpha(alpha);
        },
        0.0f, fields_.closeDuration);
    tween_.SetEase(Engine::Ease::InQuad).SetUnscaled(true).OnComplete(std::move(then));
}

}  // namespace Lumivane::Scenes::SongSelectScene

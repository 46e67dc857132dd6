/*
 * Pauses, resumes, restarts or leaves a play from its pause menu, using the active flag of its own
 * game object as the open state. Open pauses the play, fills in title and times and lets Show
 * start the enter animation. Resume and Retry go through BeginExit, which parks the follow-up
 * action in pending_ until the animator raises ExitFinished; OnExitFinished then hides the menu
 * and runs it. Exit skips the animation and hides at once. While the menu is open, Tick feeds the
 * animator and picks the time the playfield is drawn at.
 */
#include "gameplay/pause/PauseMenuController.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "gameplay/pause/PauseMenuAnimator.h"

namespace Lumivane::Gameplay::Pause {
namespace {

// Reuses an existing group, so dimming the same button repeatedly does not stack up components.
Engine::CanvasGroup& GroupOf(Engine::Component& component) {
    Engine::GameObject& object = component.GetGameObject();
    if (Engine::CanvasGroup* group = object.GetComponent<Engine::CanvasGroup>())
        return *group;
    return object.AddComponent<Engine::CanvasGroup>();
}

void SetDimmed(Engine::Button* button, bool dimmed) {
    if (button == nullptr)
        return;
    button->SetInteractable(!dimmed);
    GroupOf(*button).SetAlpha(dimmed ? PauseMenuController::kDisabledAlpha : 1.0f);
}

}  // namespace

PauseMenuController::PauseMenuController(Fields fields) : fields_(std::move(fields)) {}

void PauseMenuController::Awake() {
    PauseMenuAnimator* animator = GetComponent<PauseMenuAnimator>();
    if (animator == nullptr)
        animator = &GetGameObject().AddComponent<PauseMenuAnimator>();
    animator_ = animator;
    PauseMenuParts parts;
    parts.panel = fields_.panel;
    // Gives null both for a missing button and for one whose transform is not a RectTransform; the
    // animator accepts empty parts.
    auto rect_of = [](const Engine::WeakHandle<Engine::Button>& button) -> Engine::RectTransform* {
        return button ? dynamic_cast<Engine::RectTransform*>(&button->GetTransform()) : nullptr;
    };
    parts.resume = rect_of(fields_.resumeButton);
    parts.retry = rect_of(fields_.retryButton);
    parts.exit = rect_of(fields_.exitButton);
    parts.current_time = fields_.currentTimeText;
    parts.total_time = fields_.totalTimeText;
    parts.progress_fill = fields_.progressFill;
    parts.playhead = fields_.playhead;
    parts.track_start_x = fields_.progressTrackStartX;
    parts.track_width = fields_.progressTrackWidth;
    animator->Bind(parts);
    // Each handler added from here on captures this, so its id is kept for OnDestroy to take it
    // off again.
    exit_finished_id_ = animator->ExitFinished().Add([this] { OnExitFinished(); });
    if (Engine::Button* button = fields_.pauseButton.Get())
        pause_click_ = button->OnClick().Add([this] { Open(); });
    if (Engine::Button* button = fields_.resumeButton.Get())
        resume_click_ = button->OnClick().Add([this] { Resume(); });
    if (Engine::Button* button = fields_.retryButton.Get())
        retry_click_ = button->OnClick().Add([this] { Retry(); });
    if (Engine::Button* button = fields_.exitButton.Get())
        exit_click_ = button->OnClick().Add([this] { Exit(); });
}

// Passing the stored flag back through SetPauseAllowed changes no state; it brings the pause
// button in line with the two flags that decide its visibility.
void PauseMenuController::Start() {
    HideImmediately();
    SetPauseAllowed(pause_allowed_);
}

// PauseMenuView places the pause button outside the menu, so it can outlive this component; a
// handler left on it would call into a destroyed object. The handles are checked because any of
// the buttons may be gone first.
void PauseMenuController::OnDestroy() {
    if (PauseMenuAnimator* animator = animator_.Get())
        animator->ExitFinished().Remove(exit_finished_id_);
    if (Engine::Button* button = fields_.pauseButton.Get())
        button->OnClick().Remove(pause_click_);
    if (Engine::Button* button = fields_.resumeButton.Get())
        button->OnClick().Remove(resume_click_);
    if (Engine::Button* button = fields_.retryButton.Get())
        button->OnClick().Remove(retry_click_);
    if (Engine::Button* button = fields_.exitButton.Get())
        button->OnClick().Remove(exit_click_);
}

// Any of the four may be an empty function: each is tested before it is called.
void PauseMenuController::Bind(ControllerGetter controller,
                               ServicesGetter services,
                               DisplayAtTime display_at_time,
                               ExitCallback exit) {
    controller_ = std::move(controller);
    services_ = std::move(services);
    display_at_time_ = std::move(display_at_time);
    exit_ = std::move(exit);
}

// Stays true during an exit animation, since the object is deactivated when that ends. Toggle
// during an exit therefore calls Resume, which BeginExit ignores.
bool PauseMenuController::IsOpen() const {
    return GetGameObject().ActiveSelf();
}

bool PauseMenuController::IsClosing() const {
    PauseMenuAnimator* animator = animator_.Get();
    return animator != nullptr && animator->IsExiting();
}

// Withdrawing permission also hides an open menu, without an exit animation; granting it again
// brings back the button, not the menu.
void PauseMenuController::SetPauseAllowed(bool allowed) {
    pause_allowed_ = allowed;
    RefreshPauseButton();
    if (!allowed)
        HideImmediately();
}

void PauseMenuController::SetPauseButtonVisible(bool visible) {
    pause_button_visible_ = visible;
    RefreshPauseButton();
}

void PauseMenuController::RefreshPauseButton() {
    if (Engine::Button* button = fields_.pauseButton.Get())
        button->GetGameObject().SetActive(pause_allowed_ && pause_button_visible_);
}

void PauseMenuController::SetRetryAndExitDisabled(bool disabled) {
    SetDimmed(fields_.retryButton.Get(), disabled);
    SetDimmed(fields_.exitButton.Get(), disabled);
}

// Unlike SetPauseAllowed, this leaves the pause button visible but dimmed and does not close an
// open menu; it blocks Open.
void PauseMenuController::SetLocked(bool locked) {
    locked_ = locked;
    SetDimmed(fields_.pauseButton.Get(), locked);
}

// On a menu that is open and not exiting, this pauses again and refreshes title and times, and
// Show then changes nothing.
void PauseMenuController::Open() {
    IGameplayController* controller = Controller();
    if (!pause_allowed_ || locked_ || controller == nullptr || !controller->IsPlayable())
        return;
    PauseMenuAnimator* animator = animator_.Get();
    // The chart was rewound when the retry began; letting the menu cut the exit short would drop
    // the restart and leave the song where it was.
    if (animator != nullptr && animator->IsExiting() && animator->ExitKind() == ExitAnimKind::Retry)
        return;
    controller->Pause();
    ShowTitle(services_ ? services_() : nullptr);
    if (animator != nullptr) {
        animator->SetTotal(controller->Duration());
        animator->SetProgress(controller->CurrentTime(), controller->Duration());
    }
    Show();
}

// Null services, null metadata and an empty title all end in kDefaultTitle, so the previous song's
// title does not linger.
void PauseMenuController::ShowTitle(IGameplayServices* services) {
    IMetadataService* metadata = services != nullptr ? services->Metadata() : nullptr;
    if (Engine::Label* title = fields_.songTitleText.Get()) {
        const std::string_view text = metadata != nullptr ? metadata->Title() : std::string_view{};
        title->SetText(text.empty() ? kDefaultTitle : text);
    }
    // Without a cover the image keeps whatever sprite it had.
    Engine::Image* cover_image = fields_.songCoverImage.Get();
    Engine::Sprite* cover = metadata != nullptr ? metadata->Cover() : nullptr;
    if (cover_image != nullptr && cover != nullptr) {
        cover_image->SetSprite(cover);
        cover_image->SetEnabled(true);
    }
}

// Handles three states: a hidden menu is laid out and animated in, an exiting one is turned back
// into an entering one, and one already open is left alone.
void PauseMenuController::Show() {
    PauseMenuAnimator* animator = animator_.Get();
    Engine::GameObject& menu = GetGameObject();
    if (!menu.ActiveSelf()) {
        if (Engine::RectTransform* panel = fields_.panel.Get();
            panel != nullptr && !panel->GetGameObject().ActiveSelf())
            panel->GetGameObject().SetActive(true);
        menu.SetActive(true);
        // Read back below, so the last animation's displacement must not count as laid out.
        if (animator != nullptr)
            animator->PlaceAtRest();
        if (auto* root = dynamic_cast<Engine::RectTransform*>(&GetTransform()))
            Engine::LayoutGroup::Rebuild(*root);
        if (animator != nullptr) {
            // Must follow the rebuild, whose positions it reads, and come before Reset, which
            // starts moving the buttons away from them.
            animator->RefreshButtonBases();
            animator->Reset();
        }
        return;
    }
    if (animator != nullptr && animator->IsExiting()) {
        // Drops the waiting resume, so the play stays paused as Open left it. A retry exit does
        // not get here, because Open returns first.
        pending_ = nullptr;
        animator->Reset();
    }
}

void PauseMenuController::Toggle() {
    if (IsOpen())
        Resume();
    else
        Open();
}

// The play stays paused until the animation is over. The controller is looked up again at that
// point, since it may have gone or stopped being playable in the meantime.
void PauseMenuController::Resume() {
    BeginExit(ExitAnimKind::Resume, [this] {
        if (IGameplayController* controller = Controller(); controller != nullptr && controller->IsPlayable())
            controller->Resume();
    });
}

void PauseMenuController::Retry() {
    // A second press during the exit is ignored below; the chart must not be rewound again.
    if (IsClosing())
        return;
    IGameplayController* controller = Controller();
    IGameplayServices* services = services_ ? services_() : nullptr;
    IChartService* chart = services != nullptr ? services->Chart() : nullptr;
    // The chart goes back right away, to 0 if there is no controller to give a start time, while
    // the controller restarts after the animation. In between, Tick draws the playfield at the
    // animator's RewindTime.
    if (chart != nullptr && chart->IsLoaded())
        chart->RestartAt(controller != nullptr ? controller->StartTime() : 0);
    BeginExit(ExitAnimKind::Retry, [this] {
        if (IGameplayController* restarted = Controller(); restarted != nullptr && restarted->IsPlayable())
            restarted->Restart();
    });
}

void PauseMenuController::Exit() {
    if (IGameplayController* controller = Controller())
        controller->Pause();
    HideImmediately();
    if (exit_)
        exit_();
}

void PauseMenuController::HideImmediately() {
    Engine::GameObject& menu = GetGameObject();
    if (menu.ActiveSelf())
        menu.SetActive(false);
}

// With no animator or a closed menu there is nothing to animate, so the continuation runs before
// this returns. During a running exit the new continuation is discarded and the first one stands.
void PauseMenuController::BeginExit(ExitAnimKind kind, std::function<void()> continuation) {
    PauseMenuAnimator* animator = animator_.Get();
    if (animator == nullptr || !IsOpen()) {
        HideImmediately();
        continuation();
        return;
    }
    if (animator->IsExiting())
        return;
    // Stored before the animation starts, so OnExitFinished finds it however soon the event comes.
    pending_ = std::move(continuation);
    animator->BeginExit(kind);
}

void PauseMenuController::OnExitFinished() {
    HideImmediately();
    // Taken out of pending_ before the call, so a continuation that begins another exit can store
    // its own without it being cleared here. A moved-from std::function has no guaranteed content,
    // hence the explicit null.
    std::function<void()> continuation = std::move(pending_);
    pending_ = nullptr;
    if (continuation)
        continuation();
}

bool PauseMenuController::Tick(int current_ms, int total_ms) {
    if (!IsOpen())
        return false;
    PauseMenuAnimator* animator = animator_.Get();
    if (animator != nullptr) {
        animator->SetProgress(current_ms, total_ms);
        IGameplayController* controller = Controller();
        // kNoRewind is the smallest int, so a rewind time of 0 or slightly below still counts as a
        // real time and is passed on.
        const int rewind =
            animator->RewindTime(current_ms, controller != nullptr ? controller->StartTime() : 0);
        if (display_at_time_)
            display_at_time_(rewind == PauseMenuAnimator::kNoRewind ? current_ms : rewind);
    } else if (display_at_time_) {
        display_at_time_(current_ms);
    }
    return true;
}

void PauseMenuController::SetTotalTime(int total_ms) {
    if (PauseMenuAnimator* animator = animator_.Get())
        animator->SetTotal(total_ms);
}

void PauseMenuController::SetProgress(int current_ms, int total_ms) {
    if (PauseMenuAnimator* animator = animator_.Get())
        animator->SetProgress(current_ms, total_ms);
}

}  // namespace Lumivane::Gameplay::Pause

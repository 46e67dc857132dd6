/*
 * Runs the main screen's character as coroutines that share one cancellation slot, operation_.
 * Start and the button handlers go through StartOperation, which cancels the running coroutine and
 * launches the next through RunOperation, where errors end as log entries. alpha_ keeps the
 * current opacity between operations, so a new fade carries on from where a cancelled one stopped.
 * hidden_ and character_ decide the opacity a fade aims for, while ready_ and busy_ decide how
 * button presses are treated.
 */
#include "scenes/main_scene/MainSceneCharacterManager.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/FlagScope.h"
#include "engine/base/Log.h"
#include "engine/base/Mathf.h"
#include "engine/base/Time.h"
#include "engine/tasks/YieldAwaiter.h"
#include "global/initializer/GlobalInitializer.h"
#include "prefabs/UiSelectSound.h"

namespace Lumivane::Scenes::MainScene {
namespace {

using GlobalManager::GlobalCharacterSelection;

}  // namespace

void MainSceneCharacterManager::Awake() {
    // Invisible until InitializeAsync has a character to show; the first fade rises from this 0.
    SetAlpha(0.0f);
    if (Engine::Button* change = fields_.changeButton.Get())
        change_handler_ = change->OnClick().Add([this] { OnChange(); });
    if (Engine::Button* hide = fields_.hideButton.Get())
        hide_handler_ = hide->OnClick().Add([this] { OnToggleHide(); });
}

void MainSceneCharacterManager::Start() {
    // Through the one operation slot, so a change pressed during the first fade-in replaces it
    // instead of fading against it.
    StartOperation(&MainSceneCharacterManager::InitializeAsync);
}

void MainSceneCharacterManager::OnDestroy() {
    // Stopped first, because a running operation writes to the same image and portrait that are
    // cleared below.
    CancelOperation();
    if (Engine::Button* change = fields_.changeButton.Get())
        change->OnClick().Remove(change_handler_);
    if (Engine::Button* hide = fields_.hideButton.Get())
        hide->OnClick().Remove(hide_handler_);
    // The image lets go of the sprite before the reference that holds it is released.
    ShowSprite(nullptr);
    portrait_.Release();
}

// Sets alpha_ and the groups together, so alpha_ can serve as the starting point of the next fade.
// Groups that no longer exist are skipped.
void MainSceneCharacterManager::SetAlpha(float alpha) {
    alpha_ = Engine::Mathf::Clamp01(alpha);
    for (const Engine::WeakHandle<Engine::CanvasGroup>& target : fields_.fadeTargets) {
        if (Engine::CanvasGroup* group = target.Get()) {
            group->SetAlpha(alpha_);
            group->SetBlocksRaycasts(alpha_ > 0.0f);
        }
    }
}

// Full opacity needs both a character and a player who has not hidden it; without a character the
// target is 0 even when hidden_ is false.
float MainSceneCharacterManager::TargetAlpha() const {
    return !hidden_ && character_.has_value() ? 1.0f : 0.0f;
}

void MainSceneCharacterManager::CancelOperation() {
    if (operation_ == nullptr)
        return;
    // The cancelled operation ends inside Cancel, before its source goes.
    operation_->Cancel();
    operation_.reset();
}

void MainSceneCharacterManager::StartOperation(Operation operation) {
    CancelOperation();
    // Linked to the component's own token, so destroying the component stops the operation just as
    // CancelOperation does.
    operation_ = std::make_unique<Engine::CancellationTokenSource>(
        Engine::CancellationTokenSource::CreateLinkedTokenSource({GetCancellationTokenOnDestroy()}));
    RunOperation(operation, operation_->Token()).Forget();
}

// The task is started with Forget, so no caller receives its exceptions and they have to be
// handled here.
Engine::Task<void> MainSceneCharacterManager::RunOperation(Operation operation,
                                                           Engine::CancellationToken cancellation) {
    try {
        co_await (this->*operation)(cancellation);
    } catch (const Engine::OperationCanceledException&) {
        // A cancel requested through this operation's token is a normal end and stays silent; one
        // raised for another reason is logged like a failure.
        if (!cancellation.IsCancellationRequested())
            Engine::Log::Exception(std::current_exception(), this);
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

Engine::Task<void> MainSceneCharacterManager::InitializeAsync(Engine::CancellationToken cancellation) {
    co_await GlobalManager::GlobalInitializer::WaitUntilInitialized(cancellation);
    hidden_ = GlobalCharacterSelection::IsHidden();
    co_await ShowCharacterAsync(GlobalCharacterSelection::Current(), cancellation);
    // Set before the fade, so the buttons already answer during it. If hide is pressed with alpha_
    // at 0.4, this fade is cancelled and the new one runs from 0.4 down to 0.
    ready_ = true;
    co_await FadeToTargetAsync(cancellation);
}

Engine::Task<void> MainSceneCharacterManager::ShowCharacterAsync(const Character* character,
                                                                 Engine::CancellationToken cancellation) {
    // A copy, so the texts written after the await do not read through the pointer. A null
    // character empties it, which blanks both texts and makes TargetAlpha return 0.
    character_ = character != nullptr ? std::optional<Character>(*character) : std::nullopt;
    bool loaded = false;
    try {
        loaded = co_await GlobalCharacterSelection::LoadPortraitAsync(&portrait_, character, cancellation);
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (const std::exception& error) {
        // A broken portrait costs the picture only: the texts still show and the buttons work.
        Engine::Log::Warning(
            "Character portrait could not be loaded: " + character_->TachiePath + ": " + error.what(), this);
    }
    // Covers a load that returns normally although a cancel was requested meanwhile: the image and
    // texts are then left alone.
    cancellation.ThrowIfCancellationRequested();
    if (loaded) {
        ShowSprite(portrait_.Asset());
    } else {
        ShowSprite(nullptr);
        portrait_.Release();
    }
    if (Engine::Label* name = fields_.nameText.Get())
        name->SetText(character_ ? character_->Name : std::string());
    if (Engine::Label* description = fields_.descriptionText.Get())
        description->SetText(character_ ? character_->Description : std::string());
}

void MainSceneCharacterManager::ShowSprite(Engine::Sprite* sprite) {
    if (Engine::Image* tachie = fields_.tachie.Get()) {
        tachie->SetSprite(sprite);
        tachie->SetEnabled(sprite != nullptr);
    }
}

Engine::Task<void> MainSceneCharacterManager::FadeAsync(float target,
                                                        Engine::CancellationToken cancellation) {
    const float from = alpha_;
    // Nothing to animate, so no frame is spent; a change made while the character is fully hidden
    // ends this way, going from 0 to 0.
    if (Engine::Mathf::Approximately(from, target)) {
        SetAlpha(target);
        co_return;
    }
    const float duration = fields_.fadeDuration;
    float t = 0.0f;
    // With a duration of 0.25 and frames of 0.1 seconds, t runs 0.1, 0.2, 0.3 and the loop ends
    // after three steps. A duration of 0 skips the loop and jumps to the target.
    while (t < duration) {
        t += Engine::Time::UnscaledDeltaTime();
        SetAlpha(Engine::Mathf::SmoothStep(from, target, t / duration));
        co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
    }
    SetAlpha(target);
}

Engine::Task<void> MainSceneCharacterManager::FadeToTargetAsync(Engine::CancellationToken cancellation) {
    co_await FadeAsync(TargetAlpha(), cancellation);
}

void MainSceneCharacterManager::OnChange() {
    if (!ready_ || busy_)
        return;
    const std::vector<Character>* characters = GlobalCharacterSelection::Characters();
    // With a single character there is no other one to show, so the press plays no sound and
    // starts no fade.
    if (characters == nullptr || characters->size() <= 1)
        return;
    Prefabs::UiSelectSound::Play();
    StartOperation(&MainSceneCharacterManager::ChangeCharacterAsync);
}

Engine::Task<void> MainSceneCharacterManager::ChangeCharacterAsync(Engine::CancellationToken cancellation) {
    // Lives as long as the coroutine, so further change presses are ignored until the last fade is
    // over.
    const Engine::FlagScope busy(busy_);
    try {
        if (!hidden_)
            co_await FadeAsync(0.0f, cancellation);
        // The selection advances only after the fade out, so a change cancelled during that fade
        // leaves the stored character as it was.
        co_await ShowCharacterAsync(GlobalCharacterSelection::SelectNext(), cancellation);
    } catch (const Engine::OperationCanceledException&) {
        throw;
    } catch (...) {
        // Whatever broke, the change ends shown (or hidden) as the player asked, never stuck out.
        Engine::Log::Exception(std::current_exception(), this);
    }
    co_await FadeToTargetAsync(cancellation);
}

void MainSceneCharacterManager::OnToggleHide() {
    if (!ready_)
        return;
    Prefabs::UiSelectSound::Play();
    hidden_ = !hidden_;
    GlobalCharacterSelection::SetHidden(hidden_);
    // A change under way applies the new target at its own end.
    if (!busy_)
        StartOperation(&MainSceneCharacterManager::FadeToTargetAsync);
}

}  // namespace Lumivane::Scenes::MainScene

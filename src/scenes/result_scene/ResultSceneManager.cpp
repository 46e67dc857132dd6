/*
 * Runs the result screen: fills labels and images from the finished play, plays the staged intro
 * and handles leaving by Back or Retry. Awake shows the result before it builds the intro, because
 * each counter keeps its label's current text as the final one; Start then plays the intro over
 * the shared elements_ and counters_. The rank image loads alongside, and the end of that load
 * completes ready_source_, on which WaitUntilReady waits. Back and Retry share busy_, which stays
 * set after a successful load and is reset when a load is refused or fails.
 */
#include "scenes/result_scene/ResultSceneManager.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/NumberFormat.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/YieldAwaiter.h"
#include "gameplay/fonts/TextEffectMaterials.h"
#include "global/asset_packages/GlobalAssetPackages.h"
#include "global/rating/DifficultyTextEffects.h"
#include "global/rating/ScoreRanks.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "utilities/events/RatingChangedEvent.h"
#include "utilities/events/UiEventHub.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using Engine::NumberFormat;
using Utilities::Loading::LoadingCanvas;

// Each direction names the side an element starts from, not the way it moves: Apply adds the
// offset in full at first and shrinks it to zero.
constexpr Engine::Vector2 kLeft{-1.0f, 0.0f};
constexpr Engine::Vector2 kRight{1.0f, 0.0f};
constexpr Engine::Vector2 kDown{0.0f, -1.0f};
constexpr Engine::Vector2 kNone{0.0f, 0.0f};

Engine::Vector2 Times(Engine::Vector2 direction, float length) {
    return {direction.x * length, direction.y * length};
}

// Yields null for a dead handle, a missing parent or a parent without a RectTransform;
// AddIntroElement skips null, so such an element just has no entrance.
template <typename T>
Engine::RectTransform* ParentRectOf(const Engine::WeakHandle<T>& handle) {
    T* target = handle.Get();
    if (target == nullptr)
        return nullptr;
    return dynamic_cast<Engine::RectTransform*>(target->GetGameObject().GetTransform().Parent());
}

// The same for the object itself, used where the target has no wrapper to move.
template <typename T>
Engine::RectTransform* RectOf(const Engine::WeakHandle<T>& handle) {
    T* target = handle.Get();
    return target != nullptr ? dynamic_cast<Engine::RectTransform*>(&target->GetGameObject().GetTransform())
                             : nullptr;
}

void SetLabel(const Engine::WeakHandle<Engine::Label>& label, std::string_view text) {
    // A handle without a live label is skipped, so a scene may leave a label out.
    if (Engine::Label* target = label.Get())
        target->SetText(text);
}

}  // namespace

std::string_view ResultSceneManager::StatusText(GameplayResultStatus status) {
    switch (status) {
        case GameplayResultStatus::Failed:
            return "TRACK FAILED";
        case GameplayResultStatus::FullCombo:
            return "FULL COMBO";
        case GameplayResultStatus::AllPrecise:
            return "ALL PRECISE";
        // Catches each status not listed above, so an unlisted value reads as a clear.
        default:
            return "TRACK CLEAR";
    }
}

Engine::Task<void> ResultSceneManager::WaitUntilReady(Engine::CancellationToken cancellation) {
    if (fail_next_readiness_) {
        // Reset before throwing, so the failure happens once and the next call waits normally.
        fail_next_readiness_ = false;
        throw Engine::InvalidOperationException("The result scene failed its readiness for testing.");
    }
    co_await ready_source_.GetTask().AttachCancellation(std::move(cancellation));
}

void ResultSceneManager::Awake() {
    try {
        // The local shared pointers keep both objects alive through the setup, whatever happens to
        // the session meanwhile.
        const std::shared_ptr<const SongSelection> selection = GameplaySession::Selection();
        const std::shared_ptr<const GameplayResult> result = GameplaySession::Result();
        // Throws when either pointer is null, so the dereferences of result below are reached only
        // with both present.
        ShowResult(selection.get(), result.get());
        BuildIntro(*result);
        // Kept in a member because PlayIntroAsync raises the event after the intro, long after
        // this local result is gone.
        rating_change_ = result->RatingChange;
        if (Engine::Button* back = fields_.backButton.Get())
            back_handler_ = back->OnClick().Add([this] { OnBack(); });
        if (Engine::Button* retry = fields_.retryButton.Get())
            retry_handler_ = retry->OnClick().Add([this] { OnRetry(); });
        LoadVisualsAsync(result->Score, GetCancellationTokenOnDestroy()).Forget();
    } catch (...) {
        // When setup fails before LoadVisualsAsync starts, nothing else would complete the source,
        // and a caller of WaitUntilReady would wait without end.
        ready_source_.TrySetException(std::current_exception());
        Engine::Log::Exception(std::current_exception(), this);
    }
}

void ResultSceneManager::Start() {
    // If Awake failed before the intro was built, intro_built_ is still false and the task returns
    // at once.
    PlayIntroAsync(GetCancellationTokenOnDestroy()).Forget();
}

void ResultSceneManager::ShowResult(const SongSelection* selection, const GameplayResult* result) {
    if (selection == nullptr || result == nullptr)
        throw Engine::InvalidOperationException("Result scene opened without a completed gameplay result.");
    SetLabel(fields_.titleValue, selection->Title);
    SetLabel(fields_.artistValue, selection->Artist);
    if (Engine::Label* difficulty = fields_.difficultyLabel.Get()) {
        difficulty->SetText(selection->DifficultyLabel());
        Fonts::TextEffectMaterials::Apply(
            difficulty, GlobalManager::DifficultyTextEffects::ForDifficulty(selection->Difficulty));
    }
    SetStatus(result->Status());
    // Accuracy is a fraction, and the percent format scales it: 0.9876 becomes 98.76%.
    SetLabel(fields_.accuracyValue, NumberFormat::ToString(static_cast<double>(result->Accuracy), "0.00%"));
    SetLabel(fields_.presentScore, NumberFormat::ToString(result->Score, "0000000"));
    SetLabel(fields_.highScore, NumberFormat::ToString(result->NewBest(), "0000000"));
    // Without an improvement the label is emptied, and BuildIntro adds no counter for it, since a
    // counter would show zeros there while it runs.
    SetLabel(fields_.highScoreDifference,
             result->Improvement() > 0 ? "+" + NumberFormat::ToString(result->Improvement(), "0000000") : "");
    SetLabel(fields_.maxCombo, NumberFormat::ToString(result->MaxCombo));
    SetLabel(fields_.preciseCount, NumberFormat::ToString(result->PreciseCount, "000"));
    SetLabel(fields_.erraticCount, NumberFormat::ToString(result->ErraticCount, "000"));
    SetLabel(fields_.astrayCount, NumberFormat::ToString(result->AstrayCount, "000"));
    SetLabel(fields_.errorCount, NumberFormat::ToString(result->ErrorCount, "000"));
    if (JudgementVisualizationGraphic* plot = fields_.judgementVisualization.Get())
        plot->SetData(result->Judgements, result->TimelineLength, result->OffsetRange);
    SetImage(fields_.cover.Get(), GameplaySession::Cover());
}

void ResultSceneManager::SetStatus(GameplayResultStatus status) {
    Engine::Label* label = fields_.statusLabel.Get();
    if (label == nullptr)
        return;
    label->SetText(StatusText(status));
    // The effect is chosen by the same cases as StatusText; a new status needs an entry in both,
    // or it takes the clear text or effect.
    switch (status) {
        case GameplayResultStatus::Failed:
            Fonts::TextEffectMaterials::Apply(label, fields_.failedEffect);
            break;
        case GameplayResultStatus::FullCombo:
            Fonts::TextEffectMaterials::Apply(label, fields_.fullComboEffect);
            break;
        case GameplayResultStatus::AllPrecise:
            Fonts::TextEffectMaterials::Apply(label, fields_.allPreciseEffect);
            break;
        default:
            Fonts::TextEffectMaterials::Apply(label, fields_.clearEffect);
            break;
    }
}

void ResultSceneManager::SetImage(Engine::Image* image, Engine::Sprite* sprite) {
    if (image == nullptr)
        return;
    image->SetSprite(sprite);
    // Passing a null sprite is the way to hide an image; an enabled one without a sprite could
    // show as a blank rectangle.
    image->SetEnabled(sprite != nullptr);
}

void ResultSceneManager::AddIntroElement(Engine::RectTransform* target,
                                         float start,
                                         float duration,
                                         Engine::Vector2 offset,
                                         float start_scale) {
    if (target == nullptr)
        return;
    // The constructor captures the resting pose, and only then does Apply move the target to its
    // start, so nothing is seen in its final place before the intro runs. Adding the same target
    // twice would capture the start pose as the resting one.
    elements_.emplace_back(*target, start, duration, offset, start_scale);
    elements_.back().Apply(0.0f);
}

void ResultSceneManager::AddCounter(Engine::Label* label,
                                    std::int64_t target,
                                    std::string format,
                                    float start,
                                    float duration,
                                    std::string prefix,
                                    std::string suffix,
                                    double divisor) {
    if (label == nullptr)
        return;
    // Each label counts with its own generator; a seed from the play keeps one play's count the
    // same on every replay of it.
    const auto seed = static_cast<std::uint32_t>(target * 2654435761u + counters_.size());
    counters_.emplace_back(*label, target, std::move(format), start, duration, std::move(prefix),
                           std::move(suffix), divisor, seed);
}

void ResultSceneManager::BuildIntro(const GameplayResult& result) {
    const Engine::RectTransform* card = fields_.cardRoot.Get();
    const float card_width = card != nullptr ? card->Size().x : 0.0f;
    // The card starts at least 720 to the left; at a width of 1280 it is 896. It settles at 0.68
    // s, before the first of its children starts at 0.76 s.
    AddIntroElement(fields_.cardRoot.Get(), 0.0f, 0.68f, Times(kLeft, std::max(0.7f * card_width, 720.0f)),
                    1.0f);
    AddIntroElement(fields_.character.Get(), 0.2f, 0.75f, Times(kRight, 90.0f), 1.0f);
    AddIntroElement(RectOf(fields_.cover), 0.76f, 0.48f, Times(kDown, 28.0f), 0.96f);
    AddIntroElement(fields_.resultHeading.Get(), 0.8f, 0.42f, Times(kLeft, 24.0f), 1.0f);
    AddIntroElement(fields_.titleBar.Get(), 0.84f, 0.48f, Times(kRight, 38.0f), 1.0f);
    AddIntroElement(RectOf(fields_.presentScore), 0.94f, 0.45f, Times(kRight, 32.0f), 1.0f);
    AddIntroElement(ParentRectOf(fields_.highScore), 1.04f, 0.42f, Times(kRight, 24.0f), 1.0f);
    // No offset and a scale of 1 leave only the fade, so the plot does not move while it appears.
    AddIntroElement(ParentRectOf(fields_.judgementVisualization), 1.12f, 0.68f, kNone, 1.0f);
    AddIntroElement(ParentRectOf(fields_.maxCombo), 1.18f, 0.4f, Times(kDown, 18.0f), 1.0f);
    const Engine::WeakHandle<Engine::Label> counts[] = {fields_.preciseCount, fields_.erraticCount,
                                                        fields_.astrayCount, fields_.errorCount};
    // The four cells follow each other by 0.07 s, starting at 1.24, 1.31, 1.38 and 1.45 s.
    for (int j = 0; j < 4; ++j)
        AddIntroElement(ParentRectOf(counts[j]), 1.24f + 0.07f * static_cast<float>(j), 0.4f, kNone, 0.96f);
    // Starts larger and shrinks into place. The counters below end by 2.21 s at the latest, so the
    // rank appears once the numbers stand still.
    AddIntroElement(RectOf(fields_.rank), 2.22f, 0.38f, kNone, 1.14f);
    AddIntroElement(fields_.footer.Get(), 2.28f, 0.42f, Times(kDown, 28.0f), 1.0f);

    // The score, high score, combo and judgement counters start at the same times as their
    // elements above, so a change to one start time needs the other changed too.
    AddCounter(fields_.presentScore.Get(), result.Score, "0000000", 0.94f, 1.26f, "", "", 1.0);
    AddCounter(fields_.highScore.Get(), result.NewBest(), "0000000", 1.04f, 1.06f, "", "", 1.0);
    if (result.Improvement() > 0)
        AddCounter(fields_.highScoreDifference.Get(), result.Improvement(), "0000000", 1.1f, 1.1f, "+", "",
                   1.0);
    // Counts in hundredths of a percent: 0.9876 becomes 9876, shown as 98.76 through the divisor.
    // Rounding matters because the float product can land just below the whole number, which a
    // plain cast would cut to 9875.
    AddCounter(fields_.accuracyValue.Get(),
               static_cast<std::int64_t>(std::nearbyint(static_cast<double>(result.Accuracy) * 10000.0)),
               "0.00", 0.94f, 1.16f, "", "%", 100.0);
    AddCounter(fields_.maxCombo.Get(), result.MaxCombo, "0", 1.18f, 0.92f, "", "", 1.0);
    const std::int32_t values[] = {result.PreciseCount, result.ErraticCount, result.AstrayCount,
                                   result.ErrorCount};
    for (int j = 0; j < 4; ++j)
        AddCounter(counts[j].Get(), values[j], "000", 1.24f + 0.07f * static_cast<float>(j), 0.76f, "", "",
                   1.0);
    // Set last, so an exception part way leaves it false and neither PlayIntroAsync nor OnDisable
    // runs a half-built intro.
    intro_built_ = true;
}

Engine::Task<void> ResultSceneManager::PlayIntroAsync(Engine::CancellationToken cancellation) {
    try {
        if (!intro_built_)
            co_return;
        // Holds the intro back while a scene transition is running, so its time starts at zero
        // once that is over.
        while (LoadingCanvas::IsTransitioning())
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
        float t = 0.0f;
        while (!intro_done_) {
            for (const ResultIntroElement& element : elements_)
                element.Apply(t);
            for (ResultCounter& counter : counters_)
                counter.Step(t);
            // Unscaled time keeps the intro running at its normal pace even when the game's time
            // scale is changed or zero.
            t += Engine::Time::UnscaledDeltaTime();
            co_await Engine::NextFrame(Engine::PlayerLoopTiming::Update, cancellation);
            // The flag is read again because OnDisable may have completed the intro during the
            // wait. In that case the loop ends without raising the rating event.
            if (t >= kIntroSeconds && !intro_done_) {
                CompleteIntro();
                // This play's own change, not whatever the last recompute of the run was.
                if (rating_change_ != 0.0f)
                    Utilities::Events::UiEventHub::Instance()
                        .RaiseValue<Utilities::Events::RatingChangedEvent>(rating_change_);
            }
        }
    } catch (const Engine::OperationCanceledException&) {
    } catch (...) {
        Engine::Log::Exception(std::current_exception(), this);
    }
}

void ResultSceneManager::CompleteIntro() {
    // Applying the end time puts each element in its resting pose, provided kIntroSeconds is not
    // before the end of the last one, the footer at 2.28 + 0.42 = 2.70 s.
    for (const ResultIntroElement& element : elements_)
        element.Apply(kIntroSeconds);
    for (ResultCounter& counter : counters_)
        counter.Complete();
    // Ends the loop in PlayIntroAsync and keeps OnDisable from completing the intro a second time.
    intro_done_ = true;
}

void ResultSceneManager::OnDisable() {
    // Without this, disabling the component in mid-intro could leave elements half faded and
    // labels on intermediate numbers.
    if (intro_built_ && !intro_done_)
        CompleteIntro();
}

Engine::Task<void> ResultSceneManager::LoadVisualsAsync(std::int32_t score,
                                                        Engine::CancellationToken cancellation) {
    // Made before the first wait, while the component surely exists. It lives in the coroutine's
    // frame, so it can still be asked after the component is destroyed.
    const Engine::WeakHandle<ResultSceneManager> self(this);
    try {
        const auto location =
            GlobalManager::ScoreRanks::SpriteLocation(GlobalManager::ScoreRanks::FromScore(score));
        bool loaded = false;
        // A rank without a location, or one the package does not have, is no error: loaded stays
        // false and the image stays hidden.
        if (location && !location->empty()) {
            const std::shared_ptr<Engine::AssetPackage>& package =
                GlobalManager::GlobalAssetPackages::Instance().MainPackage();
            if (package != nullptr && package->HasLocation(*location)) {
                loaded = co_await rank_sprite_.SwitchAsync(std::string(*location), package)
                             .AttachCancellation(cancellation);
            } else {
                Engine::Log::Warning(
                    "Result rank is missing from the main package: " + std::string(*location), this);
            }
        }
        // The token is tied to the component's destruction, so this throw keeps the lines below
        // from using fields of a destroyed component.
        cancellation.ThrowIfCancellationRequested();
        SetImage(fields_.rank.Get(), loaded ? rank_sprite_.Asset() : nullptr);
        // The character's portrait has no scene of its own yet, so it stays hidden.
        SetImage(fields_.characterTachie.Get(), nullptr);
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation by the component's own destruction is expected and stays silent; one from
        // another source is logged while the component exists.
        if (!cancellation.IsCancellationRequested() && self.Get() != nullptr)
            Engine::Log::Exception(std::current_exception(), this);
    } catch (...) {
        if (self.Get() != nullptr)
            Engine::Log::Exception(std::current_exception(), this);
    }
    // Reached after a caught failure as well, so a rank image that fails to load does not hold up
    // readiness.
    if (ResultSceneManager* alive = self.Get())
        alive->ready_source_.TrySetResult();
}

void ResultSceneManager::OnBack() {
    // Two guards are needed: IsTransitioning covers a transition begun elsewhere, and busy_ covers
    // a request already made from this screen.
    if (busy_ || LoadingCanvas::IsTransitioning())
        return;
    GlobalManager::GlobalSoundEffectController::Play(GlobalManager::SoundEffect::UiSelect);
    // Set before the task starts. If the task ended at once and reset the flag, setting it
    // afterwards would leave both buttons locked.
    busy_ = true;
    BackAsync().Forget();
}

Engine::Task<void> ResultSceneManager::BackAsync() {
    const Engine::WeakHandle<ResultSceneManager> self(this);
    try {
        if (co_await LoadingCanvas::LoadSceneAsync(std::string(SceneNames::SongSelectScene))) {
            // The session is cleared only after the load has succeeded. After a refused or failed
            // load this screen remains, and Retry still finds its selection.
            GameplaySession::Clear();
            co_return;
        }
        // The load was refused, so the buttons are unlocked, provided the component outlived the
        // wait.
        if (ResultSceneManager* alive = self.Get())
            alive->busy_ = false;
    } catch (...) {
        if (ResultSceneManager* alive = self.Get()) {
            alive->busy_ = false;
            Engine::Log::Exception(std::current_exception(), alive);
        }
    }
}

void ResultSceneManager::OnRetry() {
    // Retry also needs a selection, because RetryAsync passes it on to the gameplay load; without
    // one the press does nothing, not even a sound.
    if (busy_ || LoadingCanvas::IsTransitioning() || !GameplaySession::HasSelection())
        return;
    GlobalManager::GlobalSoundEffectController::Play(GlobalManager::SoundEffect::UiSelect);
    busy_ = true;
    RetryAsync().Forget();
}

Engine::Task<void> ResultSceneManager::RetryAsync() {
    const Engine::WeakHandle<ResultSceneManager> self(this);
    try {
        // Unlike in BackAsync the session is kept on success, since the new play uses the same
        // selection.
        if (co_await LoadingCanvas::LoadGameplayAsync(GameplaySession::Selection()))
            co_return;
        if (ResultSceneManager* alive = self.Get())
            alive->busy_ = false;
    } catch (...) {
        if (ResultSceneManager* alive = self.Get()) {
            alive->busy_ = false;
            Engine::Log::Exception(std::current_exception(), alive);
        }
    }
}

void ResultSceneManager::OnDestroy() {
    // The handlers capture this, so a button that outlives the component must not keep them.
    // Either button may already be gone, hence the checks.
    if (Engine::Button* back = fields_.backButton.Get())
        back->OnClick().Remove(back_handler_);
    if (Engine::Button* retry = fields_.retryButton.Get())
        retry->OnClick().Remove(retry_handler_);
    // The images let go of their sprites before the rank asset is released below, so none still
    // refers to it afterwards.
    for (const auto* image : {&fields_.cover, &fields_.rank, &fields_.characterTachie}) {
        if (Engine::Image* target = image->Get())
            target->SetSprite(nullptr);
    }
    rank_sprite_.Release();
}

}  // namespace Lumivane::Scenes::GameFlow

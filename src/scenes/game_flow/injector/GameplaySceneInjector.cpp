/*
 * Runs one play in the gameplay scene, from the prepared session to the next scene. The
 * scene-loaded hook attaches the injector to the manager's object; set-up then loads the chart and
 * audio and completes the ready task, after which BeginPlay may start the play. Update watches for
 * the end and launches FinishAsync, which stores the result and changes scene; a failed change is
 * tried again later. The finishing flag is shared by the normal end and the player's exit, so only
 * one of them runs at a time. Code that runs after a scene change must reach the injector through
 * a weak handle.
 */
#include "scenes/game_flow/injector/GameplaySceneInjector.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "audio/tervox/Sample.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/YieldAwaiter.h"
#include "gameplay/manager/GameplayManager.h"
#include "gameplay/services/IAudioService.h"
#include "gameplay/services/IChartService.h"
#include "gameplay/services/IComboService.h"
#include "gameplay/services/IMetadataService.h"
#include "gameplay/services/IScoreService.h"
#include "gameplay/services/Services.h"
#include "global/database/GlobalDatabase.h"
#include "global/player_rating/GlobalPlayerRating.h"
#include "global/rating/DifficultyTextEffects.h"
#include "global/records/GlobalSongRecords.h"
#include "global/sound_effects/GlobalSoundEffectController.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "scenes/game_flow/TutorialBuilder.h"
#include "scenes/game_flow/tutorial/TutorialLauncher.h"
#include "utilities/i18n/I18NManager.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::GameFlow {
namespace {

using Gameplay::IGameplayController;
using GlobalManager::GlobalSoundEffectController;
using GlobalManager::SoundEffect;
using Utilities::Loading::LoadingCanvas;

constexpr float kPauseLoopFadeSeconds = 0.2f;

Engine::EventHandlerId scene_loaded_handler = 0;

// Work for a scene change: it looks the chart service up instead of using the injector, so it
// depends on no scene object, and does nothing when the service is absent.
Engine::Task<void> ClearChartWork(Engine::CancellationToken) {
    if (Gameplay::IChartService* chart = Gameplay::Services::Find<&Gameplay::IGameplayServices::Chart>())
        chart->Clear();
    co_return;
}

// The tutorial's last steps belong to no injector, since the change unloads the injector's scene:
// the flag is stored under the overlay before the play is left, and the session, whose images and
// cover the play shows until its scene is gone, is cleared once the change has run.
Engine::Task<bool> EndTutorialAsync(std::string return_scene) {
    const bool changed = co_await LoadingCanvas::LoadSceneWithWorkAsync(
        std::move(return_scene), [](Engine::CancellationToken cancellation) {
            TutorialLauncher::MarkTutorialSettled();
            return ClearChartWork(std::move(cancellation));
        });
    // Cleared only after a successful change. FinishAsync needs the selection again when a dropped
    // change is retried.
    if (changed)
        GameplaySession::Clear();
    co_return changed;
}

}  // namespace

// Removing the previous handler first keeps a single subscription however often this is called.
void GameplaySceneInjector::InstallOnSceneLoaded() {
    Engine::SceneManager::SceneLoaded().Remove(scene_loaded_handler);
    scene_loaded_handler = Engine::SceneManager::SceneLoaded().Add(&GameplaySceneInjector::OnSceneLoaded);
}

void GameplaySceneInjector::OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode) {
    // Without a selection there is nothing to play, so a Gameplay scene opened that way is left
    // without an injector.
    if (scene.Name() != SceneNames::Gameplay || !GameplaySession::HasSelection())
        return;
    for (Engine::GameObject* root : scene.GetRootGameObjects()) {
        // The true argument includes inactive children, so a manager that is still switched off is
        // found too.
        auto* manager = root->GetComponentInChildren<Gameplay::GameplayManager>(true);
        if (manager == nullptr)
            continue;
        // The injector must sit on the manager's own object, since Awake looks for the manager
        // there. An injector already placed in the scene is kept, not doubled.
        if (manager->GetGameObject().GetComponent<GameplaySceneInjector>() == nullptr)
            manager->GetGameObject().AddComponent<GameplaySceneInjector>();
        return;
    }
    Engine::Log::Error("Gameplay scene does not contain a GameplayManager.");
}

// The mode is handed to the manager once, during set-up, so a later call does not reach a play
// that is already set up.
void GameplaySceneInjector::SetPlayJudgementMode(Gameplay::Judgement::JudgementInputMode mode) {
    play_judgement_mode_ = mode;
}

void GameplaySceneInjector::ApplySettings(IGameplayController& controller, GlobalSettingsStore& store) {
    for (const SettingsPrefs key : {SettingsPrefs::NoteSpeed, SettingsPrefs::Offset,
                                    SettingsPrefs::MusicVolume, SettingsPrefs::EffectVolume}) {
        ApplySetting(controller, store, key);
    }
    controller.SetHitSoundsEnabled(true);
    ApplySetting(controller, store, SettingsPrefs::SyncLine);
    ApplySetting(controller, store, SettingsPrefs::NoteFx);
}

// Serves both the initial pass and single changes from the settings store. Volumes are stored as
// percentages and passed on as fractions, so the fallback of 70 becomes 0.7. Keys that do not
// concern the play fall through to default, because the change handler receives them as well.
void GameplaySceneInjector::ApplySetting(IGameplayController& controller,
                                         GlobalSettingsStore& store,
                                         SettingsPrefs key) {
    // Non-finite texts ("NaN", "1e39") take the fallback too: no speed or volume can use them.
    switch (key) {
        case SettingsPrefs::NoteSpeed:
            controller.SetNoteSpeed(store.GetFiniteFloat(key, 6.0f));
            break;
        case SettingsPrefs::Offset:
            controller.SetAudioOffset(store.GetInt(key, 0));
            break;
        case SettingsPrefs::MusicVolume:
            controller.SetMusicVolume(store.GetFiniteFloat(key, 100.0f) / 100.0f);
            break;
        case SettingsPrefs::EffectVolume:
            controller.SetEffectVolume(store.GetFiniteFloat(key, 70.0f) / 100.0f);
            break;
        case SettingsPrefs::SyncLine:
            controller.SetSyncLinesEnabled(store.GetInt(key, 1) != 0);
            break;
        case SettingsPrefs::NoteFx:
            controller.SetNoteEffectsEnabled(store.GetInt(key, 1) != 0);
            break;
        default:
            break;
    }
}

// The play ends with whichever comes first, the finished audio sample or the clock reaching the
// duration. A duration of 0 means no length is known yet, and without that test a clock at 0 would
// count as the end.
bool GameplaySceneInjector::IsEndOfPlay(const IGameplayController& controller) {
    const Gameplay::IAudioService* audio = Gameplay::Services::Find<&Gameplay::IGameplayServices::Audio>();
    if (audio != nullptr && audio->Sample() != nullptr && audio->Sample()->IsFinished())
        return true;
    return controller.Duration() > 0 && controller.CurrentTime() >= controller.Duration();
}

// Throws when the manager has been destroyed, so the asynchronous steps fail into their catch
// blocks instead of using a dead object.
Gameplay::GameplayManager& GameplaySceneInjector::Manager() const {
    Gameplay::GameplayManager* manager = manager_.Get();
    if (manager == nullptr)
        throw Engine::InvalidOperationException("GameplayManager is missing.");
    return *manager;
}

void GameplaySceneInjector::Awake() {
    manager_ = GetGameObject().GetComponent<Gameplay::GameplayManager>();
}

void GameplaySceneInjector::Start() {
    EnsureSetUp();
}

// Starts the set-up itself, so a caller need not wait for Start. The given token is attached to
// this wait, while the set-up runs under the injector's own destroy token. A failed set-up reaches
// the waiter as its exception.
Engine::Task<void> GameplaySceneInjector::WaitUntilReady(Engine::CancellationToken cancellation) {
    EnsureSetUp();
    return ready_source_.GetTask().AttachCancellation(std::move(cancellation));
}

void GameplaySceneInjector::EnsureSetUp() {
    // Start and WaitUntilReady both come here, and the first one wins. The flag is never reset, so
    // a failed set-up is not repeated on this injector.
    if (set_up_started_)
        return;
    set_up_started_ = true;
    SetUpAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> GameplaySceneInjector::SetUpAsync(Engine::CancellationToken cancellation) {
    // A load cancelled by the injector's destruction finds nothing to fail or log.
    const Engine::WeakHandle<GameplaySceneInjector> self(this);
    try {
        if (manager_.Get() == nullptr)
            throw Engine::InvalidOperationException("GameplayManager is missing.");
        if (!GameplaySession::IsPrepared())
            throw Engine::InvalidOperationException(
                "Gameplay assets were not prepared before scene activation.");
        const std::shared_ptr<const SongSelection> selection = GameplaySession::Selection();
        tutorial_play_ = selection->IsTutorial();
        store_ = &GlobalSettingsStore::Instance();
        // Subscribed before the load is awaited, so a setting changed while the chart loads still
        // reaches the controller. The handler captures this, which is why OnDestroy has to remove
        // it.
        settings_handler_ =
            store_->AddChanged([this](SettingsPrefs key, const std::string&) { OnSettingChanged(key); });
        ApplySettings(Manager(), *store_);
        Manager().SetPauseAllowed(true);
        Manager().SetJudgementMode(play_judgement_mode_);
        Manager().SetSongInfo(selection->Title, selection->DifficultyLabel());
        if (Gameplay::IMetadataService* metadata =
                Gameplay::Services::Find<&Gameplay::IGameplayServices::Metadata>())
            metadata->SetDifficultyEffect(
                GlobalManager::DifficultyTextEffects::ForDifficulty(selection->Difficulty));
        Manager().SetCover(GameplaySession::Cover());
        std::unique_ptr<Gameplay::Chart::Chart> chart = GameplaySession::CreateChart();
        // Has to come before LoadAsync, which takes the chart away: the tutorial's times need the
        // offset of this very chart.
        if (tutorial_play_)
            Manager().SetTutorial(TutorialBuilder::Build(*selection->Tutorial,
                                                         GameplaySession::TutorialImages(), chart->offset),
                                  Utilities::I18N::I18NManager::Instance().TutorialFont());
        exit_handler_ = Manager().AddExitRequested([this] { OnExitRequested(); });
        exit_subscribed_ = true;
        combo_ = Gameplay::Services::Find<&Gameplay::IGameplayServices::Combo>();
        if (combo_ == nullptr)
            throw Engine::InvalidOperationException("Gameplay combo service is not ready.");
        co_await Manager().LoadAsync(std::move(chart), GameplaySession::AudioClip(), cancellation);
        // The injector may have been destroyed during the load, so the token is checked before any
        // member is touched again.
        cancellation.ThrowIfCancellationRequested();
        Manager().Seek(Manager().StartTime(), true);
        // Set before the ready task completes, because a waiter that resumes at once may call
        // BeginPlay, which ignores the call while this is false.
        ready_ = true;
        ready_source_.TrySetResult();
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        if (GameplaySceneInjector* alive = self.Get()) {
            alive->ready_source_.TrySetException(failure);
            Engine::Log::Exception(failure, alive);
        }
    }
}

// Does nothing before the set-up is ready or on a second call. The started flag follows Restart,
// so the play does not count as started if Restart throws.
void GameplaySceneInjector::BeginPlay() {
    if (!ready_ || play_started_)
        return;
    Manager().Restart();
    play_started_ = true;
    // Settled only now: a tutorial whose change failed or rolled back is offered again.
    if (tutorial_play_)
        TutorialLauncher::MarkTutorialSettled();
}

void GameplaySceneInjector::Update() {
    Gameplay::GameplayManager* manager = manager_.Get();
    if (manager == nullptr)
        return;
    // Evaluated before the early return below, so the pause loop also stops once finishing begins.
    SetPauseSounds(play_started_ && !finishing_ && manager->IsPauseMenuOpen() &&
                   !manager->IsPauseMenuExiting());
    if (!play_started_ || finishing_)
        return;
    // Once the result is built the play is over (a rolled-back change may have cleared its
    // chart): only the change to the next scene is tried again, after its back-off.
    if (result_ != nullptr ? Engine::Time::UnscaledTime() < retry_at_
                           : !manager->IsPlayable() || !IsEndOfPlay(*manager))
        return;
    // Set before the coroutine starts, so the next frame cannot launch a second finish.
    finishing_ = true;
    FinishAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> GameplaySceneInjector::FinishAsync(Engine::CancellationToken cancellation) {
    const Engine::WeakHandle<GameplaySceneInjector> self(this);
    try {
        co_await Engine::Yield(Engine::PlayerLoopTiming::EndOfFrame, cancellation);
        Manager().Pause();
        Manager().SetPauseLocked(true);
        // This local pointer keeps the selection alive after EndTutorialAsync has cleared the
        // session; NextScene is still needed for the message below.
        const std::shared_ptr<const SongSelection> selection = GameplaySession::Selection();
        if (selection == nullptr)
            throw Engine::InvalidOperationException("The play's selection is gone.");
        // Stored before the animation and the change, so the result survives if either of them
        // fails.
        StoreAndSaveResult(*selection);
        co_await Manager().WaitForClearAnimation(cancellation);
        // The scene may be unloaded inside the change: only locals are used after it.
        bool changed = false;
        if (tutorial_play_)
            changed = co_await EndTutorialAsync(selection->NextScene);
        else
            changed = co_await LoadingCanvas::LoadSceneWithWorkAsync(selection->NextScene, &ClearChartWork);
        if (!changed)
            throw Engine::InvalidOperationException("The change to " + selection->NextScene +
                                                    " was dropped.");
    } catch (const Engine::OperationCanceledException&) {
        // A cancellation of the injector's own token means its scene is going away and ends
        // quietly. One that comes from elsewhere, such as the scene change, counts as a failure
        // and is retried.
        if (!cancellation.IsCancellationRequested()) {
            if (GameplaySceneInjector* alive = self.Get())
                alive->FinishFailed(std::current_exception());
        }
    } catch (...) {
        if (GameplaySceneInjector* alive = self.Get())
            alive->FinishFailed(std::current_exception());
    }
}

// May run several times for one play, because each retry of the scene change passes through it.
// The result is built once, since the services may have lost their data by then, and the save is
// attempted once.
void GameplaySceneInjector::StoreAndSaveResult(const SongSelection& selection) {
    if (result_ == nullptr) {
        const Gameplay::IScoreService* score =
            Gameplay::Services::Find<&Gameplay::IGameplayServices::Score>();
        if (score == nullptr)
            throw Engine::InvalidOperationException("Gameplay score service is not ready.");
        // A retry keeps the session's result: its new best is this play's previous best.
        const std::shared_ptr<const GameplayResult>& kept = GameplaySession::Result();
        // Example: with a best of 900000 in the selection, a first play that raises it to 950000
        // is compared with 900000, and the retry after it with 950000. The selection itself is
        // never updated.
        const std::int32_t previous_best = kept != nullptr ? kept->NewBest() : selection.BestScore;
        const float previous_accuracy = kept != nullptr ? kept->NewBestAccuracy() : selection.BestAccuracy;
        std::vector<GameplayResult::JudgementRecord> judgements(score->Records().begin(),
                                                                score->Records().end());
        result_ = std::make_shared<const GameplayResult>(
            score->Score(), score->Accuracy(), combo_ != nullptr ? combo_->MaxCombo() : 0, score->Precise(),
            score->Erratic(), score->Astray(), score->Error(), std::move(judgements), Manager().Duration(),
            kOffsetRangeMs, previous_best, previous_accuracy, score->Health() <= 0.0f);
        GameplaySession::SetResult(result_);
        Engine::Log::Info("Play result: score " + std::to_string(result_->Score) + ", previous best " +
                          std::to_string(previous_best) + ", status " +
                          std::string(ToString(result_->Status())) + ".");
    }
    if (tutorial_play_ || save_attempted_)
        return;
    // Set before saving, so a save that failed is not tried again and a successful one is not
    // recorded twice.
    save_attempted_ = true;
    SaveResult(selection, *result_);
}

// Saving is optional for the flow: a closed database, a refused save or a standard exception is
// only logged, and the scene change goes on with the result already in the session.
void GameplaySceneInjector::SaveResult(const SongSelection& selection, const GameplayResult& result) {
    try {
        if (!GlobalManager::GlobalDatabase::Instance().IsOpen()) {
            Engine::Log::Warning("The gameplay result could not be saved: the database is not open.", this);
            return;
        }
        const bool saved = GlobalManager::GlobalSongRecords::Instance().SavePlay(
            selection.SongId, static_cast<std::int32_t>(selection.Difficulty), result.Score, result.Accuracy,
            selection.LevelConstant, static_cast<std::int32_t>(result.Status()));
        if (!saved)
            Engine::Log::Warning("The gameplay result could not be saved.", this);
        GlobalManager::GlobalPlayerRating::Recompute();
        if (saved) {
            // The parameter refers to the object that result_ and the session hold. Both pointers
            // are replaced here, so the parameter must not be read after these two lines.
            result_ = result.WithRatingChange(GlobalManager::GlobalPlayerRating::LastDelta());
            GameplaySession::SetResult(result_);
        }
    } catch (const std::exception& error) {
        Engine::Log::Exception(error, this);
    }
}

// Opens the way for another attempt: Update may finish again and the pause menu is unlocked. Once
// a result exists, Update waits until retry_at_, and each failure doubles the next delay up to
// kLongestRetrySeconds. Unscaled time keeps the wait independent of the time scale.
void GameplaySceneInjector::FinishFailed(const std::exception_ptr& failure) {
    finishing_ = false;
    if (Gameplay::GameplayManager* manager = manager_.Get())
        manager->SetPauseLocked(false);
    retry_at_ = Engine::Time::UnscaledTime() + retry_delay_;
    retry_delay_ = std::min(retry_delay_ * 2.0, kLongestRetrySeconds);
    Engine::Log::Exception(failure, this);
}

// Ignored while a finish or another exit is running. Nothing is stored for a play that is left
// this way.
void GameplaySceneInjector::OnExitRequested() {
    if (finishing_)
        return;
    finishing_ = true;
    ExitToSongSelectAsync().Forget();
}

Engine::Task<void> GameplaySceneInjector::ExitToSongSelectAsync() {
    const Engine::WeakHandle<GameplaySceneInjector> self(this);
    try {
        Manager().Pause();
        // After a successful change the injector may be gone, so that branch uses static calls
        // only. A dropped or failed change keeps the session and resets the finishing flag, so the
        // player can ask to leave again.
        if (co_await LoadingCanvas::LoadSceneAsync(std::string(SceneNames::SongSelectScene))) {
            GameplaySession::Clear();
            co_return;
        }
        if (GameplaySceneInjector* alive = self.Get()) {
            alive->finishing_ = false;
            Engine::Log::Warning(
                "The change to " + std::string(SceneNames::SongSelectScene) + " was dropped.", alive);
        }
    } catch (...) {
        if (GameplaySceneInjector* alive = self.Get()) {
            alive->finishing_ = false;
            Engine::Log::Exception(std::current_exception(), alive);
        }
    }
}

void GameplaySceneInjector::OnSettingChanged(SettingsPrefs key) {
    if (Gameplay::GameplayManager* manager = manager_.Get(); manager != nullptr && store_ != nullptr)
        ApplySetting(*manager, *store_, key);
}

void GameplaySceneInjector::OnApplicationFocus(bool has_focus) {
    if (!has_focus)
        PauseForFocusLoss();
}

void GameplaySceneInjector::OnApplicationPause(bool paused) {
    if (paused)
        PauseForFocusLoss();
}

// Reached from both focus loss and application pause. The menu opens only during a running play,
// not before BeginPlay or while the scene is being left.
void GameplaySceneInjector::PauseForFocusLoss() {
    Gameplay::GameplayManager* manager = manager_.Get();
    if (manager != nullptr && play_started_ && !finishing_ && manager->IsPlayable())
        manager->OpenPauseMenu();
}

void GameplaySceneInjector::SetPauseSounds(bool on) {
    // Update calls this every frame, so only a change of state may act; otherwise the enter sound
    // and the loop would start again each frame.
    if (on == pause_sounds_on_)
        return;
    pause_sounds_on_ = on;
    if (on) {
        GlobalSoundEffectController::Play(SoundEffect::PauseEnter);
        GlobalSoundEffectController::StartLoop(SoundEffect::PauseLoop);
    } else {
        GlobalSoundEffectController::StopLoop(SoundEffect::PauseLoop, kPauseLoopFadeSeconds);
        GlobalSoundEffectController::Play(SoundEffect::PauseExit);
    }
}

void GameplaySceneInjector::OnDestroy() {
    // Ends a loop that is still sounding when the scene is unloaded with the pause menu open; the
    // sound controller is global and does not go with this object.
    SetPauseSounds(false);
    if (store_ != nullptr)
        store_->RemoveChanged(settings_handler_);
    // The flag tells whether set-up got as far as subscribing; without it, an identifier that was
    // never assigned would be passed for removal.
    if (Gameplay::GameplayManager* manager = manager_.Get(); manager != nullptr && exit_subscribed_)
        manager->RemoveExitRequested(exit_handler_);
}

}  // namespace Lumivane::Scenes::GameFlow

#pragma once

// Connects the gameplay scene to the play flow without either knowing the other: attached to the
// scene's GameplayManager when "Gameplay" loads with a selection in the session, it hands the
// session's chart and song and the player's settings to the play, reports ready to the loading
// screen, starts the play when the loading screen says so, and at the song's end stores the
// result, saves the play with its rating once and changes to the selection's next scene. A
// tutorial play gets its script, is marked settled once it has begun, saves nothing and returns
// to the scene it was started from, after which the session is cleared. It also leaves through
// the pause menu's exit, plays the pause sounds and pauses on focus loss.
//
// A flow that awaits a scene change never touches the injector after the await unless a weak
// handle shows it still exists: the scene may have been unloaded inside it. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "gameplay/services/IGameplayController.h"
#include "gameplay/services/JudgementInputMode.h"
#include "global/settings/GlobalSettingsStore.h"
#include "scenes/game_flow/GameplayResult.h"
#include "scenes/game_flow/SongSelection.h"
#include "utilities/loading/IGameplayStart.h"
#include "utilities/loading/ISceneReady.h"

namespace Lumivane::Gameplay {
class GameplayManager;
class IComboService;
}  // namespace Lumivane::Gameplay

namespace Lumivane::Scenes::GameFlow {

class GameplaySceneInjector final : public Engine::Component,
                                    public Utilities::Loading::ISceneReady,
                                    public Utilities::Loading::IGameplayStart {
  public:
    using SettingsPrefs = Utilities::GamePrefs::SettingsPrefs;
    using GlobalSettingsStore = GlobalManager::GlobalSettingsStore;

    // Half the height of the result's offset plot.
    static constexpr int kOffsetRangeMs = 150;
    // The first wait before a failed change to the next scene is tried again; it doubles up to
    // the longest.
    static constexpr double kFirstRetrySeconds = 0.5;
    static constexpr double kLongestRetrySeconds = 8.0;

    // Engine hook before the first scene load: subscribes OnSceneLoaded exactly once.
    static void InstallOnSceneLoaded();
    static void OnSceneLoaded(Engine::Scene scene, Engine::LoadSceneMode mode);
    // The judging of the plays set up from now on: touch for players, automatic for development
    // runs (--auto).
    static void SetPlayJudgementMode(Gameplay::Judgement::JudgementInputMode mode);

    static void ApplySettings(Gameplay::IGameplayController& controller, GlobalSettingsStore& store);
    // Re-applies one changed key; keys that do not touch a running play are ignored.
    static void ApplySetting(Gameplay::IGameplayController& controller,
                             GlobalSettingsStore& store,
                             SettingsPrefs key);
    // The song's sample has finished, or chart time has reached a known song length.
    static bool IsEndOfPlay(const Gameplay::IGameplayController& controller);

    Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) override;
    void BeginPlay() override;

    bool IsReady() const { return ready_; }
    bool IsFinishing() const { return finishing_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool has_focus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    void EnsureSetUp();
    Engine::Task<void> SetUpAsync(Engine::CancellationToken cancellation);
    Engine::Task<void> FinishAsync(Engine::CancellationToken cancellation);
    // Builds and stores the result once per play, then saves it once (not for tutorials).
    void StoreAndSaveResult(const SongSelection& selection);
    void SaveResult(const SongSelection& selection, const GameplayResult& result);
    void FinishFailed(const std::exception_ptr& failure);
    void OnExitRequested();
    Engine::Task<void> ExitToSongSelectAsync();
    void OnSettingChanged(SettingsPrefs key);
    void PauseForFocusLoss();
    void SetPauseSounds(bool on);
    // Throws InvalidOperationException "GameplayManager is missing." when it is gone.
    Gameplay::GameplayManager& Manager() const;

    static inline Gameplay::Judgement::JudgementInputMode play_judgement_mode_ =
        Gameplay::Judgement::JudgementInputMode::Touch;

    Engine::TaskCompletionSource<void> ready_source_;
    Engine::WeakHandle<Gameplay::GameplayManager> manager_;
    Gameplay::IComboService* combo_ = nullptr;
    GlobalSettingsStore* store_ = nullptr;
    Engine::EventHandlerId settings_handler_ = 0;
    Engine::EventHandlerId exit_handler_ = 0;
    bool exit_subscribed_ = false;
    bool set_up_started_ = false;
    bool ready_ = false;
    bool play_started_ = false;
    bool finishing_ = false;
    bool pause_sounds_on_ = false;
    bool tutorial_play_ = false;
    // This play's result, built once; its save is tried at most once.
    std::shared_ptr<const GameplayResult> result_;
    bool save_attempted_ = false;
    // A failed change to the next scene is tried again from this unscaled time on.
    double retry_at_ = 0.0;
    double retry_delay_ = kFirstRetrySeconds;
};

}  // namespace Lumivane::Scenes::GameFlow

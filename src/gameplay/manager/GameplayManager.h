#pragma once

// The component that controls one play: it loads chart and song into the gameplay services as one
// cancellable load, exposes the play controls (IGameplayController), and drives every gameplay
// service once per frame in a fixed order. Services are reached only through the registry: the one
// set with SetServices, else Services::Instance. Of the presentation it drives, the pause menu, the
// clear banner, the tutorial and the sky are scene references that may be empty (the sky is taken
// from the manager's own object when unset); the post effects are not in this scene yet, and every
// missing one is skipped.
//
// The load version makes only the newest load's completion or failure change state. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "gameplay/services/IGameplayController.h"
#include "gameplay/services/IGameplayServices.h"

namespace Lumivane::Gameplay {

namespace Pause {
class PauseMenuController;
}
namespace Clear {
class GameplayClearAnimation;
}
namespace Tutorial {
class TutorialDirector;
}
namespace Background {
class SkyboxFlowController;
}

class GameplayManager : public Engine::Component, public IGameplayController {
  public:
    static constexpr int kLeadInMs = 2000;
    static constexpr float kHealthVignetteIntensity = 0.55f;

    GameplayManager();
    ~GameplayManager() override;

    static GameplayManager* Instance() { return instance_; }
    // The note speed of the current manager, or the default without one.
    static float CurrentNoteSpeed() {
        return instance_ != nullptr ? instance_->note_speed_ : kDefaultNoteSpeed;
    }
    // The sky's grey switch and the vignette's target for a health h; the blood level and the
    // aberration follow Runtime::GameplayConstants.
    static float BloodGray(float health) { return health <= 0.0f ? 1.0f : 0.0f; }
    static float VignetteTarget(float health) { return health <= 0.0f ? kHealthVignetteIntensity : 0.0f; }

    // Null throws ArgumentNullException "gameplayServices".
    void SetServices(IGameplayServices* services);
    // Scene references. The pause menu is bound to this play when set.
    void SetPauseMenu(Pause::PauseMenuController* pause_menu);
    void SetClearAnimation(Clear::GameplayClearAnimation* clear_animation);
    void SetTutorialDirector(Tutorial::TutorialDirector* tutorial);
    void SetSkyboxFlow(Background::SkyboxFlowController* sky);
    // Runs the clear check once; completes on the first frame's update phase on which the clear
    // banner no longer plays, at once when it does not play.
    Engine::Task<void> WaitForClearAnimation(Engine::CancellationToken token);

    bool AreServicesReady() const override;
    bool IsBusy() const override { return busy_; }
    bool IsChartLoaded() const override;
    bool IsAudioLoaded() const override;
    bool IsPlayable() const override;
    bool IsAudioPlaying() const override;
    Chart::Chart* Chart() const override;
    Engine::AudioClip* AudioClip() const override;
    int SongLength() const override;
    int Duration() const override;
    int CurrentTime() const override;
    int StartTime() const override;
    float NoteSpeed() const override { return note_speed_; }
    void SetNoteSpeed(float speed) override;
    int AudioOffset() const override;
    void SetAudioOffset(int offset_ms) override;
    float MusicVolume() const override;
    void SetMusicVolume(float volume) override;
    bool HitSoundsEnabled() const override;
    void SetHitSoundsEnabled(bool enabled) override;
    float EffectVolume() const override;
    void SetEffectVolume(float volume) override;
    bool SyncLinesEnabled() const override;
    void SetSyncLinesEnabled(bool enabled) override;
    bool NoteEffectsEnabled() const override;
    void SetNoteEffectsEnabled(bool enabled) override;
    // Without a pause menu pausing is never allowed and the menu is never open.
    bool PauseAllowed() const override;
    void SetPauseAllowed(bool allowed) override;
    // The pause menu's locked flag (also set while the clear banner plays).
    bool IsPauseLocked() const override;
    void SetPauseLocked(bool locked) override;
    bool IsPauseMenuOpen() const override;
    bool IsPauseMenuExiting() const override;
    Engine::EventHandlerId AddExitRequested(ExitHandler handler) override {
        return exit_requested_.Add(handler);
    }
    void RemoveExitRequested(Engine::EventHandlerId id) override { exit_requested_.Remove(id); }
    void OpenPauseMenu() override;
    void HidePauseMenu() override;
    void TogglePauseMenu() override;
    IPlaybackControl* Playback() const override;
    Engine::EventHandlerId AddBusyChanged(BusyHandler handler) override { return busy_changed_.Add(handler); }
    void RemoveBusyChanged(Engine::EventHandlerId id) override { busy_changed_.Remove(id); }
    Engine::EventHandlerId AddLoadFailed(FailureHandler handler) override {
        return load_failed_.Add(handler);
    }
    void RemoveLoadFailed(Engine::EventHandlerId id) override { load_failed_.Remove(id); }
    Engine::Task<void> LoadAsync(std::unique_ptr<Chart::Chart> chart,
                                 std::shared_ptr<Engine::AudioClip> audio_clip,
                                 Engine::CancellationToken token) override;
    Engine::Task<void> LoadChartAsync(std::unique_ptr<Chart::Chart> chart,
                                      Engine::CancellationToken token) override;
    Engine::Task<void> LoadAudioAsync(std::shared_ptr<Engine::AudioClip> audio_clip,
                                      Engine::CancellationToken token) override;
    void CancelLoad() override { CancelRunningLoad(true, true); }
    void UnloadChart() override;
    void UnloadAudio() override;
    void StopAll() override;
    void Resume() override;
    void Restart() override;
    void Pause() override;
    void Stop() override;
    void TogglePause() override;
    void Seek(int time_ms, bool reset) override;
    void SetJudgementMode(Judgement::JudgementInputMode mode) override;
    void SetSongInfo(std::string_view title, std::string_view difficulty) override;
    void SetCover(Engine::Sprite* cover) override;
    void SetTutorial(std::shared_ptr<const Tutorial::TutorialScript> script, Engine::Font* font) override;
    void RebuildChart() override;
    void TickClock() override;
    void DisplayAt(int time_ms) override;
    void UpdateAt(int time_ms) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // One run of the load runner: its version and the token its loader runs with.
    struct LoadRun {
        std::int32_t version;
        Engine::CancellationToken token;
        bool loads_chart;
        bool loads_audio;
    };

    IGameplayServices* Registry() const;
    // A service looked up in the registry at the moment of use; null when either is missing.
    template <class T>
    T* Get(T* (IGameplayServices::*getter)() const) const {
        IGameplayServices* registry = Registry();
        return registry != nullptr ? (registry->*getter)() : nullptr;
    }
    LoadRun BeginLoad(bool loads_chart, bool loads_audio, Engine::CancellationToken caller);
    void EndLoad(const LoadRun& run, const std::exception_ptr& failure);
    void CancelRunningLoad(bool unload, bool busy_event);
    void UnloadParts(bool chart, bool audio);
    void SetBusy(bool busy);
    // The chart, sky and tutorial at t; what the pause menu redraws while it is open.
    void DisplayChartAt(int time_ms);
    // The star flow at t and the health tints.
    void UpdateSkyAt(int time_ms);
    void ClearCheck();
    void ResetClearState();
    Engine::Task<void> LoadChartPart(std::unique_ptr<Chart::Chart> chart, Engine::CancellationToken token);
    Engine::Task<void> LoadAudioPart(std::shared_ptr<Engine::AudioClip> clip,
                                     Engine::CancellationToken token);

    static inline GameplayManager* instance_ = nullptr;

    IGameplayServices* services_override_ = nullptr;
    Engine::WeakHandle<Pause::PauseMenuController> pause_menu_;
    Engine::WeakHandle<Clear::GameplayClearAnimation> clear_animation_;
    Engine::WeakHandle<Tutorial::TutorialDirector> tutorial_;
    Engine::WeakHandle<Background::SkyboxFlowController> skybox_flow_;
    bool cleared_ = false;
    std::unique_ptr<Engine::CancellationTokenSource> load_source_;
    std::int32_t load_version_ = 0;
    bool loading_chart_ = false;
    bool loading_audio_ = false;
    bool busy_ = false;
    float note_speed_ = kDefaultNoteSpeed;
    Engine::Event<bool> busy_changed_;
    Engine::Event<std::exception_ptr> load_failed_;
    Engine::Event<> exit_requested_;
};

}  // namespace Lumivane::Gameplay

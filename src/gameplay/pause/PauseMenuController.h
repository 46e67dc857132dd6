#pragma once
// The pause menu of a play: the pause button and the panel with title, progress and the resume,
// retry and exit buttons. It pauses the play when opened, resumes or restarts it once the exit
// animation has finished, and while open tells the gameplay manager to draw the playfield at the
// menu's time. A retry exit runs to its end: opening the menu again meanwhile is ignored, because
// the chart has already been rewound and only the restart brings the song back in step.
// Main thread only.
#include <functional>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/pause/ExitAnimKind.h"
#include "gameplay/services/IGameplayController.h"
#include "gameplay/services/IGameplayServices.h"

namespace Lumivane::Gameplay::Pause {

class PauseMenuAnimator;

class PauseMenuController : public Engine::Component {
  public:
    // Scene data; every part may be missing.
    struct Fields {
        Engine::WeakHandle<Engine::RectTransform> panel;
        Engine::WeakHandle<Engine::Button> pauseButton;
        Engine::WeakHandle<Engine::Button> resumeButton;
        Engine::WeakHandle<Engine::Button> retryButton;
        Engine::WeakHandle<Engine::Button> exitButton;
        Engine::WeakHandle<Engine::Label> songTitleText;
        Engine::WeakHandle<Engine::Image> songCoverImage;
        Engine::WeakHandle<Engine::Label> currentTimeText;
        Engine::WeakHandle<Engine::Label> totalTimeText;
        Engine::WeakHandle<Engine::RectTransform> progressFill;
        Engine::WeakHandle<Engine::RectTransform> playhead;
        float progressTrackStartX = 60.0f;
        float progressTrackWidth = 1800.0f;
    };
    // The play controller is looked up at each use, so a destroyed one reads as missing.
    using ControllerGetter = std::function<IGameplayController*()>;
    using ServicesGetter = std::function<IGameplayServices*()>;
    using DisplayAtTime = std::function<void(int time_ms)>;
    using ExitCallback = std::function<void()>;

    static constexpr std::string_view kDefaultTitle = "Song Title";
    static constexpr float kDisabledAlpha = 0.35f;

    explicit PauseMenuController(Fields fields);

    void Bind(ControllerGetter controller,
              ServicesGetter services,
              DisplayAtTime display_at_time,
              ExitCallback exit);

    bool IsOpen() const;
    bool IsClosing() const;
    bool PauseAllowed() const { return pause_allowed_; }
    void SetPauseAllowed(bool allowed);
    void SetPauseButtonVisible(bool visible);
    void SetRetryAndExitDisabled(bool disabled);
    void SetLocked(bool locked);
    bool IsLocked() const { return locked_; }

    void Open();
    void Toggle();
    void Resume();
    void Retry();
    void Exit();
    void HideImmediately();
    // Called every frame with chart times in ms; true while the menu is open.
    bool Tick(int current_ms, int total_ms);
    void SetTotalTime(int total_ms);
    void SetProgress(int current_ms, int total_ms);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void BeginExit(ExitAnimKind kind, std::function<void()> continuation);
    void OnExitFinished();
    void RefreshPauseButton();
    void ShowTitle(IGameplayServices* services);
    void Show();
    IGameplayController* Controller() const { return controller_ ? controller_() : nullptr; }

    Fields fields_;
    Engine::WeakHandle<PauseMenuAnimator> animator_;
    bool pause_allowed_ = true;
    bool pause_button_visible_ = true;
    bool locked_ = false;
    std::function<void()> pending_;
    ControllerGetter controller_;
    ServicesGetter services_;
    DisplayAtTime display_at_time_;
    ExitCallback exit_;
    Engine::EventHandlerId exit_finished_id_ = 0;
    Engine::EventHandlerId pause_click_ = 0;
    Engine::EventHandlerId resume_click_ = 0;
    Engine::EventHandlerId retry_click_ = 0;
    Engine::EventHandlerId exit_click_ = 0;
};

}  // namespace Lumivane::Gameplay::Pause

#pragma once

// The application loop. Start runs the static hooks and loads the first scene; each RunFrame
// then runs one frame in this order: advance the clock, platform events, input, pending scene
// operations, Start of new components, Update, task continuations due at Update, the tweens of
// TweenRunner::Default(), LateUpdate, task continuations due at LateUpdate, render and present,
// end-of-frame continuations, deferred destroys, the frame limiter. With a fixed step the clock
// moves by exactly that step per frame and never sleeps (tests, --headless); otherwise it
// follows the steady clock and the target frame rate. Task continuations run on the
// application's main-thread scheduler, which lives from Start to Shutdown. One application at a time. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/Event.h"
#include "engine/core/IPlatform.h"
#include "engine/core/StartupHooks.h"
#include "engine/tasks/MainThreadScheduler.h"

namespace Engine {

struct ApplicationOptions {
    // Seconds per frame; 0 follows the steady clock.
    double fixed_step_seconds = 0.0;
};

class Application {
  public:
    explicit Application(IPlatform& platform, ApplicationOptions options = {});
    // Shuts down when still running.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Resets the clock, runs the subsystem-registration and before-load hooks, loads the first
    // scene (Single) and runs the after-load hooks. Throws InvalidOperationException when the
    // first scene cannot be loaded.
    void Start(std::string_view first_scene, const StartupHooks& hooks = {});
    // Throws InvalidOperationException before Start or after Shutdown.
    void RunFrame();
    // Runs frames until Quit is asked for or max_frames have run (negative: no limit), then
    // shuts down. Returns the process exit code.
    int Run(std::int64_t max_frames = -1);
    // OnApplicationQuit for every running component, then the Quitting event, then every scene
    // and the keep-across-scenes holder are destroyed, the scheduler ends what still waits on it
    // (with a cancellation) and the clock is restored.
    void Shutdown();

    // The application's version text ("1.4.2"), from the build's project version.
    static std::string_view Version();

    // Asks the loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested() { return quit_requested_; }
    static bool IsPlaying() { return current_ != nullptr; }

    // Called by the platform from PollEvents; each change notifies every running component and
    // the matching event.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    static bool IsFocused() { return focused_; }
    static bool IsPaused() { return paused_; }

    static Event<bool>& FocusChanged();
    static Event<bool>& PauseChanged();
    static Event<>& Quitting();

  private:
    void AdvanceClock();
    void LimitFrameRate();

    IPlatform& platform_;
    ApplicationOptions options_;
    bool started_ = false;
    bool shut_down_ = false;
    double last_frame_seconds_ = 0.0;
    std::unique_ptr<MainThreadScheduler> scheduler_;

    static inline Application* current_ = nullptr;
    static inline bool quit_requested_ = false;
    static inline bool focused_ = true;
    static inline bool paused_ = false;
};

}  // namespace Engine

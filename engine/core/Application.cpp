/*
 * Drives a run from start to teardown through one instance. Start sets up the scheduler and the
 * clock before any hook or scene code can use them, RunFrame steps the shared runners in a fixed
 * order, and Shutdown lets handlers react before the objects go. The quit, focus and pause flags
 * are static and set afresh by the constructor; Quit only raises a flag that Run tests between
 * frames.
 */
#include "engine/core/Application.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/Exceptions.h"
#include "engine/base/Time.h"
#include "engine/core/ApplicationVersion.h"
#include "engine/core/ComponentRunner.h"
#include "engine/core/KeyInput.h"
#include "engine/core/MouseInput.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TouchInput.h"
#include "engine/tween/TweenRunner.h"

namespace Engine {
namespace {

// The source clock of fixed-step runs: it moves only when the loop advances it.
double g_fixed_clock_seconds = 0.0;
double FixedClock() {
    return g_fixed_clock_seconds;
}

}  // namespace

Application::Application(IPlatform& platform, ApplicationOptions options)
    : platform_(platform), options_(options) {
    // Checked before any shared flag is written; a constructor that throws runs no destructor, so
    // the application already running keeps its state.
    if (current_ != nullptr)
        throw InvalidOperationException("Only one application may run at a time.");
    current_ = this;
    quit_requested_ = false;
    focused_ = true;
    paused_ = false;
}

Application::~Application() {
    Shutdown();
    current_ = nullptr;
}

void Application::Start(std::string_view first_scene, const StartupHooks& hooks) {
    ObjectStore::Instance().CheckMainThread();
    if (started_)
        throw InvalidOperationException("The application has already started.");
    // Set before anything that can throw: a failed Start cannot be retried, but Shutdown still
    // cleans up after it.
    started_ = true;
    // Hooks and the first scene's components may already start flows.
    scheduler_ = std::make_unique<MainThreadScheduler>();
    // Zeroed first, because SetSourceClock reads the clock at once for its origin.
    g_fixed_clock_seconds = 0.0;
    Time::SetSourceClock(options_.fixed_step_seconds > 0.0 ? &FixedClock : nullptr);
    Time::Reset();
    last_frame_seconds_ = Time::RealtimeSinceStartup();

    hooks.Run(StartupStage::SubsystemRegistration);
    hooks.Run(StartupStage::BeforeFirstSceneLoad);
    if (!SceneManager::LoadScene(first_scene).IsValid())
        throw InvalidOperationException("Cannot load the first scene: " + std::string(first_scene));
    hooks.Run(StartupStage::AfterFirstSceneLoad);
}

void Application::AdvanceClock() {
    if (options_.fixed_step_seconds > 0.0) {
        g_fixed_clock_seconds += options_.fixed_step_seconds;
        Time::AdvanceFrame(options_.fixed_step_seconds);
        return;
    }
    const double now = Time::RealtimeSinceStartup();
    Time::AdvanceFrame(now - last_frame_seconds_);
    // Stores the uncut reading: after a stall of 2 s the game moves 1/3 s and the next frame is
    // measured from here, so the rest is not caught up.
    last_frame_seconds_ = now;
}

void Application::RunFrame() {
    // The scheduler exists only from Start to Shutdown, so its presence stands for the running
    // state.
    if (!scheduler_)
        throw InvalidOperationException("Frames run only between Start and Shutdown.");
    ComponentRunner& runner = ComponentRunner::Instance();
    AdvanceClock();
    KeyInput::BeginFrame();
    MouseInput::BeginFrame();
    TouchInput::BeginFrame();
    platform_.PollEvents();
    platform_.BeginInput();
    SceneManager::UpdateOperations();
    runner.RunStart();
    runner.RunUpdate();
    scheduler_->Run(PlayerLoopTiming::Update);
    // Runs between Update and LateUpdate, so late updates see the values the tweens wrote this
    // frame.
    TweenRunner::Default().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    runner.RunLateUpdate();
    scheduler_->Run(PlayerLoopTiming::LateUpdate);
    platform_.Render();
    platform_.Present();
    scheduler_->Run(PlayerLoopTiming::EndOfFrame);
    ObjectStore::Instance().RunDeferredDestroys();
    runner.Compact();
    LimitFrameRate();
}

void Application::LimitFrameRate() {
    const int target = Time::TargetFrameRate();
    if (options_.fixed_step_seconds > 0.0 || target <= 0 || Time::VSyncCount() > 0)
        return;
    // Sleeps until one frame period after the frame's start, read from the same source clock.
    const double remaining = last_frame_seconds_ + 1.0 / target - Time::RealtimeSinceStartup();
    // At a target of 50 the period is 0.02 s: a frame that began at 10.000 and gets here at 10.012
    // sleeps for 0.008, a late one not at all.
    if (remaining > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
}

int Application::Run(std::int64_t max_frames) {
    // Quit is tested before each frame, so a quit asked for during Start runs none, and a
    // max_frames of 0 goes straight to Shutdown.
    for (std::int64_t frame = 0; !quit_requested_ && (max_frames < 0 || frame < max_frames); ++frame)
        RunFrame();
    Shutdown();
    return 0;
}

void Application::Shutdown() {
    if (!started_ || shut_down_)
        return;
    // Set first, so a quit handler that calls Shutdown again returns at once.
    shut_down_ = true;
    ComponentRunner::Instance().BroadcastQuit();
    Quitting().Raise();
    // Tweens left running write into objects that are about to go.
    TweenRunner::Default().KillAll();
    SceneManager::UnloadAll();
    ObjectStore::Instance().RunDeferredDestroys();
    ComponentRunner::Instance().Compact();
    // The components' flows are cancelled by now; what still waits (flows of no component) is
    // cancelled here, before the clock goes back.
    scheduler_.reset();
    // The events are function-local statics that outlive the application; clearing them keeps old
    // handlers out of the next one.
    FocusChanged().Clear();
    PauseChanged().Clear();
    Quitting().Clear();
    // The source goes back first, since Reset takes its origin from whichever source is set.
    Time::SetSourceClock(nullptr);
    Time::Reset();
}

std::string_view Application::Version() {
    return kApplicationVersion;
}

void Application::Quit() {
    quit_requested_ = true;
}

void Application::SetFocused(bool focused) {
    if (focused_ == focused)
        return;
    // Stored before the notices, so a handler that asks IsFocused gets the new state; components
    // hear of it before the event's handlers.
    focused_ = focused;
    ComponentRunner::Instance().BroadcastFocus(focused);
    FocusChanged().Raise(focused);
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused)
        return;
    paused_ = paused;
    ComponentRunner::Instance().BroadcastPause(paused);
    PauseChanged().Raise(paused);
}

Event<bool>& Application::FocusChanged() {
    static Event<bool> event;
    return event;
}

Event<bool>& Application::PauseChanged() {
    static Event<bool> event;
    return event;
}

Event<>& Application::Quitting() {
    static Event<> event;
    return event;
}

}  // namespace Engine

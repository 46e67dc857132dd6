#pragma once

// Brings every global service of the game up exactly once per process, in a fixed order, and
// publishes one completion that every scene component awaits before it touches a global service:
// database, settings, runtime settings, account session, asset packages; then side by side the
// front-end services (localisation, then the debug overlay and the loading screen's creation),
// the metadata, the menu music and the sound effects; then the rating reconcile (whose failure is
// only logged) and the best-record cache. Each step is logged as it begins. A failure of any
// other step fails the start-up for the rest of the run, with no retry.
//
// The menu music, the sound effects and the debug overlay join through Services, which the game
// fills at launch; a step left empty is skipped. Static; main thread only.

#include <functional>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::GlobalManager {

class GlobalInitializer {
  public:
    struct Services {
        std::function<Engine::Task<void>(Engine::CancellationToken)> background_music;
        std::function<Engine::Task<void>(Engine::CancellationToken)> sound_effects;
        std::function<void()> debug_overlay;
    };
    // Before the first Begin.
    static void SetServices(Services services);

    // The first call starts the sequence; every call returns a task of the one completion.
    static Engine::Task<void> Begin();
    // Awaits the completion with the caller's cancellation; never starts the sequence. Fails with
    // the start-up's exception when it failed.
    static Engine::Task<void> WaitUntilInitialized(Engine::CancellationToken cancellation);

    static bool IsStarted() { return started_; }
    static bool IsInitialized() { return initialized_; }

    // A fresh, unstarted sequence; tests only.
    static void ResetForTesting();

  private:
    static Engine::Task<void> RunAsync();
    static Engine::Task<void> RunFrontEndServicesAsync(Engine::CancellationToken token);
    static Engine::Task<void> RunServiceAsync(
        const std::function<Engine::Task<void>(Engine::CancellationToken)>& step,
        Engine::CancellationToken token);
    static void UnloadPackagesOnQuit();

    static inline bool started_ = false;
    static inline bool initialized_ = false;
};

}  // namespace Lumivane::GlobalManager

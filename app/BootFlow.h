#pragma once

// What the game's launch adds to the boot scene beside its boot loader. It awaits the one-time
// start-up sequence and logs "Startup completed"; a failed start-up ends a headless run with exit
// code 1 (the boot loader logs the failure, and a windowed game stays on the boot scene). With a
// launch flag (the play of --select, the scene of --start-scene) the boot scene has no loader:
// this flow then logs "Startup failed: MESSAGE" itself and opens what was asked for through the
// loading screen instead of the start scene, without touching the component, whose scene the
// change unloads. Main thread only.

#include <string>

#include "RunOutcome.h"
#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace Lumivane::App {

struct LaunchPlan {
    // A chart location to play at once (--select), or empty.
    std::string select;
    // A scene to open instead of the start scene (--start-scene), or empty.
    std::string start_scene;
    bool headless = false;
    // Null: failures set no exit code.
    RunOutcome* outcome = nullptr;

    // Whether a flag replaces the game's own way from the boot scene to the start scene.
    bool HasLaunch() const { return !select.empty() || !start_scene.empty(); }
};

class BootFlow final : public Engine::Component {
  public:
    explicit BootFlow(LaunchPlan plan) : plan_(std::move(plan)) {}

  protected:
    void Start() override;

  private:
    static Engine::Task<void> RunAsync(LaunchPlan plan, Engine::CancellationToken token);
    static Engine::Task<void> LaunchAsync(LaunchPlan plan);
    static void Fail(const LaunchPlan& plan);

    LaunchPlan plan_;
};

}  // namespace Lumivane::App

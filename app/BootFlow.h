#pragma once

// The first scene's flow until the boot loader exists: it starts the one-time start-up sequence
// and logs "Startup completed" or "Startup failed: MESSAGE". Then it opens what the command line
// asked for through the loading screen (the play of --select, the scene of --start-scene), or
// else shows the boot scene's stand-in and opens "Main Scene". A headless run whose start-up or
// launch failed ends with exit code 1; a windowed game stays on the boot scene. The flow after
// start-up never touches the component, whose scene the change unloads. Main thread only.

#include <string>

#include "RunOutcome.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"

namespace Lumivane::App {

struct LaunchPlan {
    // A chart location to play at once (--select), or empty.
    std::string select;
    // A scene to open instead of "Main Scene" (--start-scene), or empty.
    std::string start_scene;
    bool headless = false;
    // Null: failures set no exit code.
    RunOutcome* outcome = nullptr;
};

class BootFlow final : public Engine::Component {
  public:
    // The stand-in is shown once start-up has completed and nothing else was asked for.
    BootFlow(LaunchPlan plan, Engine::GameObject& stand_in) : plan_(std::move(plan)), stand_in_(stand_in) {}

  protected:
    void Start() override;

  private:
    static Engine::Task<void> RunAsync(LaunchPlan plan,
                                       Engine::WeakHandle<Engine::GameObject> stand_in,
                                       Engine::CancellationToken token);
    static Engine::Task<void> LaunchAsync(LaunchPlan plan);
    static void Fail(const LaunchPlan& plan);

    LaunchPlan plan_;
    Engine::WeakHandle<Engine::GameObject> stand_in_;
};

}  // namespace Lumivane::App

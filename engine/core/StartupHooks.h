#pragma once

// The static hooks of a run, in the order the application calls them: subsystem registration
// (where classes with static state restore it, their ResetStatics), before the first scene load,
// and after the first scene load (its components are awoken, none has had a frame yet). The app
// fills one set and hands it to Application::Start. A hook that throws is logged and the others
// still run. Main thread only.

#include <functional>
#include <vector>

namespace Engine {

enum class StartupStage { SubsystemRegistration, BeforeFirstSceneLoad, AfterFirstSceneLoad };

class StartupHooks {
  public:
    void Add(StartupStage stage, std::function<void()> hook);
    // Runs the hooks of the stage in the order they were added.
    void Run(StartupStage stage) const;

  private:
    struct Hook {
        StartupStage stage;
        std::function<void()> run;
    };
    std::vector<Hook> hooks_;
};

}  // namespace Engine

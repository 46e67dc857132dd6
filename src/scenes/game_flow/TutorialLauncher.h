#pragma once

// Starts a tutorial play and keeps the tutorial-settled flag (setting TutorialSettled: not 0 once
// the tutorial was played or declined). The tutorial returns to the scene it was started from
// and shows no result.
//
// The scene change itself is reached through SceneFlow, set by whoever owns scene changes: it
// answers whether a change is running, starts the tutorial play and waits for the start-up
// sequence. Without one, nothing is running and no play can start. Static; main thread only.

#include <functional>
#include <string>
#include <string_view>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Scenes::GameFlow {

class TutorialLauncher {
  public:
    static constexpr std::string_view kSongSelectScene = "Song Select Scene";
    static constexpr std::string_view kMainScene = "Main Scene";

    struct SceneFlow {
        // Completes once the global start-up has; fails with its failure.
        std::function<Engine::Task<void>(Engine::CancellationToken)> wait_until_initialized;
        // A scene change is running.
        std::function<bool()> is_transitioning;
        // Selects the tutorial with its return scene and starts its play without awaiting it.
        std::function<void(std::string return_scene)> start_tutorial_play;
    };

    static void SetSceneFlow(SceneFlow flow) { flow_ = std::move(flow); }
    static const SceneFlow& Flow() { return flow_; }
    static bool IsTransitioning() { return flow_.is_transitioning && flow_.is_transitioning(); }

    // "Song Select Scene" when that is the active scene, else "Main Scene".
    static std::string GetReturnScene();
    // False while a scene change runs (or none can be made); else starts the tutorial play.
    static bool StartTutorial(std::string return_scene);
    static bool IsTutorialSettled();
    // Stores "1"; a refused write is a warning, a failure is logged.
    static void MarkTutorialSettled();

  private:
    static inline SceneFlow flow_;
};

}  // namespace Lumivane::Scenes::GameFlow

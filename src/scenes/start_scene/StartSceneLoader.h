#pragma once

// Starts the one-time global start-up when the start scene opens without the boot scene (it joins
// the running one otherwise). A failure logs "Startup failed. The game will remain on the start
// scene." with the failure; the start scene then never opens its curtain nor takes the tap, as
// both wait for start-up success. The loader's destruction cancels its wait silently. Main thread
// only.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Scenes::StartScene {

class StartSceneLoader final : public Engine::Component {
  protected:
    void Awake() override;

  private:
    static Engine::Task<void> RunAsync(Engine::CancellationToken token);
};

}  // namespace Lumivane::Scenes::StartScene

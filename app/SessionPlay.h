#pragma once

// Plays the gameplay session's selection in the gameplay scene until the scene injector exists:
// attached to the gameplay manager's object when "Gameplay" loads with a selection in the session,
// it hands a fresh chart and the prepared song to the manager and reports ready to the loading
// screen, starts the play when the loading screen says so, and at the end stores the result in
// the session and changes to the selection's next scene. Main thread only.

#include "engine/core/Component.h"
#include "engine/core/WeakHandle.h"
#include "engine/tasks/Task.h"
#include "gameplay/manager/GameplayManager.h"
#include "utilities/loading/IGameplayStart.h"
#include "utilities/loading/ISceneReady.h"

namespace Lumivane::App {

class SessionPlay final : public Engine::Component,
                          public Utilities::Loading::ISceneReady,
                          public Utilities::Loading::IGameplayStart {
  public:
    // Attaches a SessionPlay whenever "Gameplay" loads while the session holds a selection;
    // automatic judges every such play automatically.
    static void Install(bool automatic);

    explicit SessionPlay(bool automatic) : automatic_(automatic) {}

    Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) override;
    void BeginPlay() override;

  private:
    Engine::Task<void> PlayAsync(Engine::CancellationToken token);
    // Throws InvalidOperationException when the manager is gone.
    Gameplay::GameplayManager& Manager() const;

    bool automatic_;
    Engine::WeakHandle<Gameplay::GameplayManager> manager_;
};

}  // namespace Lumivane::App

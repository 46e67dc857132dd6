#pragma once

// The readiness of a component of a newly loaded scene: the loading screen awaits WaitUntilReady
// on every component of the new scene that offers it before it unloads the old scenes, and rolls
// the change back when one fails. Main thread only.

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Utilities::Loading {

class ISceneReady {
  public:
    virtual ~ISceneReady() = default;
    // Completes when the component's scene may be shown, or fails.
    virtual Engine::Task<void> WaitUntilReady(Engine::CancellationToken cancellation) = 0;
};

}  // namespace Lumivane::Utilities::Loading

#pragma once

// The component of the gameplay scene that starts the play once the loading screen has unloaded
// the old scenes, just before its overlay leaves, so the play starts under a visible overlay.
// Main thread only.

namespace Lumivane::Utilities::Loading {

class IGameplayStart {
  public:
    virtual ~IGameplayStart() = default;
    virtual void BeginPlay() = 0;
};

}  // namespace Lumivane::Utilities::Loading

#pragma once

// Scene locations of the main asset package: whether the package lists a location, and loading
// a scene from it (no local physics, priority 0). Static; main thread only.

#include <memory>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "engine/packages/SceneHandle.h"

namespace Lumivane::GlobalManager {

class MainPackageAccess {
  public:
    // False while the main package is not set and for an empty or white-space location, which is
    // refused before the package is asked; else whether the package lists the location.
    static bool IsValidLocation(std::string_view location);
    // Starts loading the scene Single or Additive; with allow_activation false the load stops at
    // progress 0.9 until SceneHandle::AllowActivation. Throws InvalidOperationException while the
    // main package is not set.
    static std::shared_ptr<Engine::SceneHandle> LoadScene(std::string_view location,
                                                          Engine::LoadSceneMode mode,
                                                          bool allow_activation);
};

}  // namespace Lumivane::GlobalManager

#pragma once

// What the debug overlay needs of the asset packages: whether the main package is ready, and one
// object template of it by location, loaded asynchronously and given back by whoever loaded it.
// The overlay reaches its templates only through this, so the package manager can stand behind
// it; TemplateRegistrySource serves the templates the game registered. Main thread only.

#include <string>

#include "engine/core/ObjectTemplate.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::GlobalManager {

class IOverlayTemplateSource {
  public:
    virtual ~IOverlayTemplateSource() = default;

    virtual bool IsMainPackageReady() const = 0;
    // The template at the location, or null when the package has none there. May throw, and ends
    // with OperationCanceledException once the token is cancelled. The template stays valid until
    // it is released.
    virtual Engine::Task<const Engine::ObjectTemplate*> LoadTemplateAsync(
        std::string location,
        Engine::CancellationToken cancellation) = 0;
    // Gives back what a load of the location took, whether it ended with a template or not.
    virtual void ReleaseTemplate(const std::string& location) = 0;
};

}  // namespace Lumivane::GlobalManager

#pragma once

// The overlay templates as the game registered them in the engine's template registry, which is
// always ready and holds nothing that needs giving back. Main thread only.

#include "global/debug_overlay/IOverlayTemplateSource.h"

namespace Lumivane::GlobalManager {

class TemplateRegistrySource final : public IOverlayTemplateSource {
  public:
    bool IsMainPackageReady() const override { return true; }
    Engine::Task<const Engine::ObjectTemplate*> LoadTemplateAsync(
        std::string location,
        Engine::CancellationToken cancellation) override;
    void ReleaseTemplate(const std::string& /*location*/) override {}
};

}  // namespace Lumivane::GlobalManager

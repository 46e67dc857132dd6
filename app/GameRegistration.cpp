#include "GameRegistration.h"

#include "engine/core/SceneRegistry.h"

namespace Lumivane::App {

void RegisterScenesAndTemplates() {
    // The boot scene holds nothing yet; its loader component joins it with the start-up flow.
    Engine::SceneRegistry::Register(kFirstScene, [](Engine::Scene) {});
}

Engine::StartupHooks MakeStartupHooks() {
    return {};
}

}  // namespace Lumivane::App

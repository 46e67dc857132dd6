#pragma once

// Everything the game registers with the engine before its first frame: the scene builders,
// the object templates and the static hooks. Called once by main. Main thread only.

#include "BootFlow.h"
#include "engine/core/StartupHooks.h"
#include "scenes/gameplay_scene/GameplaySceneOptions.h"

namespace Engine {
class RenderPipeline;
}

namespace Lumivane::App {

// The scene the engine opens first.
inline constexpr const char* kFirstScene = "Boot Scene";

// launch: what the boot scene opens once start-up has completed.
void RegisterScenesAndTemplates(const Scenes::GameplayScene::GameplaySceneOptions& gameplay = {},
                                const LaunchPlan& launch = {});
Engine::StartupHooks MakeStartupHooks();
// The render features the game adds to the pipeline of a drawing platform, in stage order.
void AddRenderFeatures(Engine::RenderPipeline& pipeline);

}  // namespace Lumivane::App

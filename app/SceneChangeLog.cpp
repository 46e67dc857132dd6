#include "SceneChangeLog.h"

#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/core/SceneManager.h"

namespace Lumivane::App {

void SceneChangeLog::Install() {
    // The previous scene may already be unloaded when the change is raised, so its name is kept.
    auto previous = std::make_shared<std::string>("(none)");
    Engine::SceneManager::ActiveSceneChanged().Add([previous](Engine::Scene, Engine::Scene next) {
        const std::string to = next.IsValid() ? next.Name() : "(none)";
        Engine::Log::Info("Scene changed: " + *previous + " -> " + to + " at frame " +
                          std::to_string(Engine::Time::FrameCount()));
        *previous = to;
    });
}

}  // namespace Lumivane::App

/*
 * Begins the global initialization in Awake and follows its outcome in a detached task. That task
 * must handle failures itself, because nobody awaits it.
 */
#include "scenes/start_scene/StartSceneLoader.h"

#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "global/initializer/GlobalInitializer.h"

namespace Lumivane::Scenes::StartScene {

void StartSceneLoader::Awake() {
    RunAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> StartSceneLoader::RunAsync(Engine::CancellationToken token) {
    try {
        co_await GlobalManager::GlobalInitializer::Begin().AttachCancellation(token);
    } catch (const Engine::OperationCanceledException&) {
        // Separates the component's own destruction, which is expected, from a start-up that was
        // cancelled elsewhere, which is logged.
        if (!token.IsCancellationRequested())
            Engine::Log::Exception(std::current_exception());
    } catch (...) {
        Engine::Log::Error("Startup failed. The game will remain on the start scene.");
        Engine::Log::Exception(std::current_exception());
    }
}

}  // namespace Lumivane::Scenes::StartScene

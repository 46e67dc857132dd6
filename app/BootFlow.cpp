#include "BootFlow.h"

#include <exception>

#include "ChartSelection.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "global/initializer/GlobalInitializer.h"
#include "scenes/game_flow/GameplaySession.h"
#include "scenes/game_flow/SceneNames.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::App {
namespace {

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "unknown failure";
    }
}

}  // namespace

void BootFlow::Start() {
    RunAsync(plan_, stand_in_, GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> BootFlow::RunAsync(LaunchPlan plan,
                                      Engine::WeakHandle<Engine::GameObject> stand_in,
                                      Engine::CancellationToken token) {
    std::exception_ptr failure;
    try {
        co_await GlobalManager::GlobalInitializer::Begin().AttachCancellation(token);
    } catch (const Engine::OperationCanceledException&) {
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Engine::Log::Error("Startup failed: " + MessageOf(failure));
        Engine::Log::Error("Startup failed. The game will remain on the boot scene.");
        Fail(plan);
        co_return;
    }
    Engine::Log::Info("Startup completed");
    if (plan.select.empty() && plan.start_scene.empty()) {
        if (Engine::GameObject* shown = stand_in.Get())
            shown->SetActive(true);
        plan.start_scene = Scenes::GameFlow::SceneNames::MainScene;
    }
    // The change unloads this scene; what follows runs without the component.
    LaunchAsync(std::move(plan)).Forget();
}

Engine::Task<void> BootFlow::LaunchAsync(LaunchPlan plan) {
    try {
        bool ran = false;
        if (!plan.select.empty()) {
            const auto selection = ChartSelection::Find(plan.select);
            Scenes::GameFlow::GameplaySession::Select(selection);
            ran = co_await Utilities::Loading::LoadingCanvas::LoadGameplayAsync(selection);
        } else {
            ran = co_await Utilities::Loading::LoadingCanvas::LoadSceneAsync(plan.start_scene);
        }
        if (!ran)
            throw Engine::InvalidOperationException("The scene change was dropped.");
    } catch (const Engine::OperationCanceledException&) {
        // The run ended while the change was under way.
    } catch (...) {
        Engine::Log::Error("Launch failed: " + MessageOf(std::current_exception()));
        Fail(plan);
    }
}

void BootFlow::Fail(const LaunchPlan& plan) {
    if (!plan.headless)
        return;
    if (plan.outcome != nullptr)
        plan.outcome->Fail(1);
    Engine::Application::Quit();
}

}  // namespace Lumivane::App

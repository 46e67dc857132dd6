/*
 * Waits for the start-up sequence, then opens the play or scene named by the launch plan, if there
 * is one, through the loading screen. Start detaches RunAsync, which stops on cancellation or
 * failure and otherwise hands the plan on to LaunchAsync. Both coroutines are static and own their
 * copy of the plan, so neither reads the component once its scene is gone. Failures of either end
 * in Fail, which acts on headless runs only.
 */
#include "BootFlow.h"

#include <exception>

#include "ChartSelection.h"
#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "global/initializer/GlobalInitializer.h"
#include "scenes/game_flow/GameplaySession.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::App {
namespace {

// Rethrowing is how the object behind an exception_ptr can be read. The pointer must not be null;
// both callers pass one captured inside a catch block.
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
    RunAsync(plan_, GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> BootFlow::RunAsync(LaunchPlan plan, Engine::CancellationToken token) {
    std::exception_ptr failure;
    try {
        co_await GlobalManager::GlobalInitializer::Begin().AttachCancellation(token);
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation means the component was destroyed, so nothing is logged and no exit code is
        // set.
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (plan.HasLaunch()) {
            Engine::Log::Error("Startup failed: " + MessageOf(failure));
            Engine::Log::Error("Startup failed. The game will remain on the boot scene.");
        }
        Fail(plan);
        co_return;
    }
    Engine::Log::Info("Startup completed");
    if (!plan.HasLaunch())
        co_return;
    // The change unloads this scene; what follows runs without the component.
    LaunchAsync(std::move(plan)).Forget();
}

Engine::Task<void> BootFlow::LaunchAsync(LaunchPlan plan) {
    try {
        // A scene that leaves for the start-up scene (as Back does until the main menu exists)
        // is still fading out the loading screen when this scene starts.
        co_await Engine::WaitUntil([] { return !Utilities::Loading::LoadingCanvas::IsTransitioning(); });
        bool ran = false;
        // A chart wins over a scene if a plan holds both; LaunchOptions::Parse refuses that pair.
        if (!plan.select.empty()) {
            const auto selection = ChartSelection::Find(plan.select);
            Scenes::GameFlow::GameplaySession::Select(selection);
            ran = co_await Utilities::Loading::LoadingCanvas::LoadGameplayAsync(selection);
        } else {
            ran = co_await Utilities::Loading::LoadingCanvas::LoadSceneAsync(plan.start_scene);
        }
        // A dropped change returns false instead of throwing, so it is turned into an exception
        // here to share the failure path below.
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

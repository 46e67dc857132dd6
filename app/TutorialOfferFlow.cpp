/*
 * Waits for the global start-up and then runs the tutorial prompt, both under the token that is
 * cancelled when the component is destroyed.
 */
#include "TutorialOfferFlow.h"

#include "engine/base/Exceptions.h"
#include "global/initializer/GlobalInitializer.h"
#include "scenes/game_flow/tutorial/TutorialPrompt.h"

namespace Lumivane::App {

void TutorialOfferFlow::Start() {
    RunAsync(GetCancellationTokenOnDestroy()).Forget();
}

Engine::Task<void> TutorialOfferFlow::RunAsync(Engine::CancellationToken token) {
    try {
        co_await GlobalManager::GlobalInitializer::WaitUntilInitialized(token);
    } catch (const Engine::OperationCanceledException&) {
        // Cancelled while still waiting for start-up, so no offer is made.
        co_return;
    }
    co_await Scenes::GameFlow::TutorialPrompt::OfferTutorial(token);
}

}  // namespace Lumivane::App

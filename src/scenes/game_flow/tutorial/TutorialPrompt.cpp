/*
 * Runs the offer as one coroutine whose waits and dialog share the caller's token, and leaves the
 * outcome to two callbacks that act through TutorialLauncher.
 */
#include "scenes/game_flow/tutorial/TutorialPrompt.h"

#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/base/Log.h"
#include "engine/tasks/WaitUntilAwaiter.h"
#include "global/initializer/GlobalInitializer.h"
#include "prefabs/Modal.h"
#include "scenes/game_flow/tutorial/TutorialLauncher.h"
#include "utilities/loading/LoadingCanvas.h"

namespace Lumivane::Scenes::GameFlow {

Engine::Task<void> TutorialPrompt::OfferTutorial(Engine::CancellationToken token) {
    try {
        co_await GlobalManager::GlobalInitializer::WaitUntilInitialized(token);
        co_await Engine::WaitUntil([] { return !Utilities::Loading::LoadingCanvas::IsTransitioning(); },
                                   token);
        // Checked after both waits, so a flag set while they ran still suppresses the dialog.
        if (TutorialLauncher::IsTutorialSettled())
            co_return;
        co_await Prefabs::Modal::ShowTitle(std::string(kTitleKey),
                                           Prefabs::Modal::Callback(&TutorialPrompt::OnConfirm),
                                           Prefabs::Modal::Callback(&TutorialPrompt::OnCancel), token);
    } catch (const std::exception& error) {
        const bool cancelled = dynamic_cast<const Engine::OperationCanceledException*>(&error) != nullptr;
        // A cancellation stays silent only if this token asked for it; an
        // OperationCanceledException that arrives without that request is logged like other
        // failures.
        if (!cancelled || !token.IsCancellationRequested())
            Engine::Log::Exception(error);
    }
}

bool TutorialPrompt::OnConfirm() {
    return TutorialLauncher::StartTutorial(TutorialLauncher::GetReturnScene());
}

bool TutorialPrompt::OnCancel() {
    TutorialLauncher::MarkTutorialSettled();
    return true;
}

}  // namespace Lumivane::Scenes::GameFlow

#pragma once

// Offers the tutorial on the main scene until it was played or declined: once start-up is done
// and no scene change runs, a confirm dialog asks the player. Confirming starts the tutorial
// play (the dialog stays open while a scene change refuses it); the flag is set by the play
// itself once it has begun, so a tutorial that failed to start is offered again. Declining sets
// the flag. Static; main thread only.

#include <string_view>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace Lumivane::Scenes::GameFlow {

class TutorialPrompt {
  public:
    static constexpr std::string_view kTitleKey = "modal.tutorial.title";

    // Started by the scene that offers the tutorial, with its destruction's cancellation; a
    // cancellation ends it silently, any other failure is logged.
    static Engine::Task<void> OfferTutorial(Engine::CancellationToken token);
    // The dialog's callbacks: whether it may close.
    static bool OnConfirm();
    static bool OnCancel();
};

}  // namespace Lumivane::Scenes::GameFlow

#pragma once

// The tutorial offer on the main scene's stand-in: once start-up has completed, a first-time
// player is asked whether to play the tutorial (TutorialPrompt::OfferTutorial), as the main scene
// will do. The component's destruction cancels the offer. Main thread only.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace Lumivane::App {

class TutorialOfferFlow final : public Engine::Component {
  protected:
    void Start() override;

  private:
    static Engine::Task<void> RunAsync(Engine::CancellationToken token);
};

}  // namespace Lumivane::App

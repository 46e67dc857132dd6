#pragma once

// Brings the global services up when the game starts (without --play), in the order the start-up
// sequence uses: database, settings, runtime settings, account session, then localisation and
// metadata side by side, then the rating and the best-record cache. It stands in for that
// sequence until the boot scene runs it, so what the services do at start (the language
// fallback, the runtime settings' log) happens in every run. Lives on an object of the first
// scene; its destruction cancels the flow. Main thread only.

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"

namespace Lumivane::App {

class LaunchServices final : public Engine::Component {
  public:
    bool IsDone() const { return done_; }
    bool Failed() const { return failed_; }

  protected:
    void Start() override;

  private:
    Engine::Task<void> RunAsync(Engine::CancellationToken token);

    bool done_ = false;
    bool failed_ = false;
};

}  // namespace Lumivane::App
